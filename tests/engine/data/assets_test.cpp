// The asset library: data assets and registered types by name, caching, failed loads that
// are reported on every attempt and never cached, templates and copies made from them.

#include "tests/engine/data/data_test_components.h"

#include <gmock/gmock.h>

#include <fstream>
#include <random>

namespace eng::datatest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class AssetLibraryTest : public DataTest {
protected:
    // The temporary folder goes first and only if a test made one, since tempRoot stays empty
    // otherwise. The base class then clears the library, resets the content root and removes the
    // sink.
    void TearDown() override {
        if (!tempRoot.empty()) fs::remove_all(tempRoot);
        DataTest::TearDown();
    }
    /// An empty content folder of this test's own.
    fs::path makeTempContent() {
        // The random number keeps runs that share the system's temporary folder apart. Only the
        // assets folder is made inside, and the content root is moved there, so lookups no longer
        // reach the fixtures until the base TearDown resets it.
        std::random_device rd;
        tempRoot = fs::temp_directory_path() / ("truck-data-test-" + std::to_string(rd()));
        fs::create_directories(tempRoot / "assets");
        ContentRoot::set(tempRoot);
        return tempRoot;
    }
    AssetLibrary& library() { return AssetLibrary::instance(); }

    fs::path tempRoot;
};

TEST_F(AssetLibraryTest, DataAssetIsLoadedOnceAndShared) {
    // Equality below compares pointers, so it proves one shared object and not just equal
    // contents. The typed and the by-name calls must both return it, and a successful load must
    // log nothing.
    auto config = library().loadData("config");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->assetName(), "config");
    EXPECT_EQ(config->data()["bannerHigh"], "unit-1");
    EXPECT_EQ(config->data()["isTest"], true);
    EXPECT_TRUE(library().isCached("DataAsset", "config"));
    EXPECT_EQ(library().loadData("config"), config);
    EXPECT_EQ(library().load("DataAsset", "config"), config);
    EXPECT_TRUE(sink->lines().empty());
}

TEST_F(AssetLibraryTest, MissingAssetIsReportedOnEveryAttemptAndNotCached) {
    const fs::path root = makeTempContent();
    // The label starts with the root folder's name, which is random here, so the expected text is
    // built with ContentRoot::label instead of being written out.
    const std::string line =
        "Asset 'late' (DataAsset) couldn't be loaded: " + ContentRoot::label(root / "assets" / "late.json") +
        ": no such file";

    EXPECT_FALSE(library().loadData("late"));
    EXPECT_FALSE(library().loadData("late"));
    // Two failed calls must give two lines. If the failure were cached silently, the count would
    // stay at 1 and the file written below would not be found.
    EXPECT_EQ(sink->count(line), 2) << line;
    EXPECT_FALSE(library().isCached("DataAsset", "late"));

    // Once the file exists, the next attempt finds it.
    std::ofstream(root / "assets" / "late.json") << R"({"value": 4})";
    auto late = library().loadData("late");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->data()["value"], 4);
    // Still 2: the third attempt succeeds and adds no line.
    EXPECT_EQ(sink->count(line), 2);
}

TEST_F(AssetLibraryTest, MalformedAssetNamesLineAndColumn) {
    EXPECT_FALSE(library().loadData("broken"));
    // Must stop the test on failure, because the next check indexes the first line. The expected
    // text ends before the column number and so leaves that number open.
    ASSERT_EQ(sink->lines().size(), 1u);
    EXPECT_THAT(sink->lines()[0],
                HasSubstr("Asset 'broken' (DataAsset) couldn't be loaded: data/assets/broken.json: "
                          "malformed JSON: parse error at line 2, column "));
}

TEST_F(AssetLibraryTest, RegisteredTypeUsesItsLoaderOnce) {
    int calls = 0;
    fs::path seen;
    // The library builds the file path from the assets folder, the name and the extension given
    // here: "sounds/horn" with ".wav" becomes assets/sounds/horn.wav. The loader gets the name
    // without the extension.
    library().registerType(
        DtClip::kTypeName,
        [&](const std::string& name, const fs::path& file) {
            ++calls;
            seen = file;
            auto clip = std::make_shared<DtClip>();
            clip->text = "clip " + name;
            return clip;
        },
        ".wav");
    auto horn = library().load<DtClip>("sounds/horn");
    ASSERT_TRUE(horn);
    EXPECT_EQ(horn->text, "clip sounds/horn");
    // The loader never sets a name on the clip, so the library must do it after the loader
    // returns.
    EXPECT_EQ(horn->assetName(), "sounds/horn");
    EXPECT_EQ(seen, fs::path(fixtures()) / "assets" / "sounds" / "horn.wav");
    EXPECT_EQ(library().load<DtClip>("sounds/horn"), horn);
    EXPECT_EQ(calls, 1);

    // A scene field of that type gets the same cached asset.
    auto scene = readSceneJson(
        nlohmann::json::parse(
            R"({"objects": [{"name": "U", "components": [{"type": "DtAssetUser", "clip": "sounds/horn"}]}]})"),
        "inline.json");
    ASSERT_TRUE(scene.ok()) << scene.error();
    // Compares raw pointers: the scene reader has to go through the same cache. The call count
    // staying at 1 confirms that the loader did not run again.
    EXPECT_EQ((*scene)->roots[0]->getComponent<DtAssetUser>()->clip.get(), horn.get());
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetLibraryTest, FailingLoaderIsReportedAndTriedAgain) {
    int calls = 0;
    library().registerType(DtClip::kTypeName,
                           [&](const std::string&, const fs::path&) -> std::shared_ptr<Asset> {
                               // Counted before the throw, so calls is the number of attempts. The
                               // exception must not leave load(): its text becomes the reason in
                               // the log and the caller gets null.
                               ++calls;
                               throw std::runtime_error("decoder refused the file");
                           });
    EXPECT_FALSE(library().load<DtClip>("bad"));
    EXPECT_FALSE(library().load<DtClip>("bad"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sink->count("Asset 'bad' (DtClip) couldn't be loaded: decoder refused the file"), 2);
    EXPECT_FALSE(library().isCached(DtClip::kTypeName, "bad"));
}

TEST_F(AssetLibraryTest, LoaderOfTheWrongTypeOrNothingIsAFailure) {
    library().registerType(DtClip::kTypeName,
                           [](const std::string& name, const fs::path&) -> std::shared_ptr<Asset> {
                               // The asset name picks the failure: "nothing" returns null, while
                               // another name returns a DataAsset where a DtClip is due. The
                               // library must check the type before it hands the result out as a
                               // DtClip.
                               if (name == "nothing") return nullptr;
                               return std::make_shared<DataAsset>(nlohmann::json::object());
                           });
    EXPECT_FALSE(library().load<DtClip>("other"));
    EXPECT_EQ(
        sink->count("Asset 'other' (DtClip) couldn't be loaded: its loader made an asset of another type"),
        1);
    // No extension was registered here, so the message shows the default, ".json".
    EXPECT_FALSE(library().load<DtClip>("nothing"));
    EXPECT_EQ(sink->count("Asset 'nothing' (DtClip) couldn't be loaded: its loader returned nothing for "
                          "data/assets/nothing.json"),
              1);
}

TEST_F(AssetLibraryTest, UnknownTypeAndEscapingNamesAreRefused) {
    EXPECT_FALSE(library().load("NoSuchType", "config"));
    EXPECT_EQ(
        sink->count("Asset 'config' (NoSuchType) couldn't be loaded: no loader is registered for asset type "
                    "NoSuchType"),
        1);
    // One name for each way to be refused: climbing out, an absolute path, an empty name, climbing
    // out midway (a/../../config reduces to ../config) and a backslash. Each name gives its own
    // message, so the count for each is 1.
    for (const char* name : {"../scenes/hierarchy", "/etc/hostname", "", "a/../../config", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(library().loadData(name));
        EXPECT_EQ(
            sink->count(std::string("Asset '") + name +
                        "' (DataAsset) couldn't be loaded: an asset name must be a relative name inside the "
                        "assets folder"),
            1);
    }
}

TEST_F(AssetLibraryTest, SceneFieldSharesCachedAssetAndClearDropsIt) {
    auto scene = mustRead("scenes/assets.json");
    ASSERT_TRUE(scene);
    auto* user = scene->roots[0]->getComponent<DtAssetUser>();
    ASSERT_TRUE(user->config);
    EXPECT_EQ(user->config.get(), library().loadData("config").get());
    EXPECT_EQ(user->config->data()["levels"][2], 3);

    // The scene is still alive here and its field still exists, so the null below shows that a
    // scene's reference does not keep an asset in memory. The library's cache did.
    library().clear();
    EXPECT_FALSE(library().isCached("DataAsset", "config"));
    EXPECT_FALSE(user->config) << "a reference to a dropped asset reads null";
}

TEST_F(AssetLibraryTest, TemplateIsDetachedCachedAndSelfContained) {
    // Loading resolves references inside the template to the template's own objects but must run
    // no lifecycle call: it has no scene, is not active in the hierarchy, and the event list stays
    // empty.
    auto tmpl = library().loadTemplate("prefabs/spawner.json");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(library().loadTemplate("prefabs/spawner.json"), tmpl);
    EXPECT_EQ(library().loadTemplate("prefabs/./spawner.json"), tmpl) << "cached by normalised path";
    EXPECT_TRUE(library().isTemplateCached("prefabs/spawner.json"));
    EXPECT_EQ(tmpl->scene(), nullptr);
    EXPECT_FALSE(tmpl->activeInHierarchy());

    auto* link = tmpl->getComponent<DtLink>();
    GameObject* inner = tmpl->find("Inner");
    // Stops here if either is null, because the checks below dereference both.
    ASSERT_TRUE(link && inner);
    EXPECT_EQ(link->target.get(), inner);
    EXPECT_EQ(link->mover.get(), inner->getComponent<DtMover>());
    EXPECT_EQ(link->targets[0].get(), tmpl.get());
    EXPECT_FALSE(link->hasAwoken());
    EXPECT_TRUE(events().empty());
}

TEST_F(AssetLibraryTest, InstantiatedTemplateCopiesPointWithinThemselves) {
    Engine engine;
    auto tmpl = library().loadTemplate("prefabs/spawner.json");
    ASSERT_TRUE(tmpl);
    GameObject& first = engine.instantiate(*tmpl, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject& second = engine.instantiate(*tmpl, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    // Runs one frame before the checks, since they count Start calls as well as Awake calls.
    engine.step(1.0 / 60);

    // A copy must point at its own Inner and its own root. If references were copied as they
    // stand, both copies would point into the template. The x position, 1 or 2, tells which copy
    // failed.
    for (GameObject* copy : {&first, &second}) {
        SCOPED_TRACE(copy->transform().position().x);
        auto* link = copy->getComponent<DtLink>();
        ASSERT_TRUE(link);
        EXPECT_EQ(link->target.get(), copy->find("Inner"));
        EXPECT_EQ(link->mover.get(), copy->find("Inner")->getComponent<DtMover>());
        EXPECT_EQ(link->targets[0].get(), copy);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_EQ(copy->find("Inner")->getComponent<DtMover>()->label, "inner");
    }
    EXPECT_NE(first.find("Inner"), second.find("Inner"));
    // The template itself is untouched and asleep.
    EXPECT_EQ(tmpl->getComponent<DtLink>()->target.get(), tmpl->find("Inner"));
    EXPECT_FALSE(tmpl->getComponent<DtLink>()->hasAwoken());
    // Both copies have the same path, so the prefix count adds them up: one Awake and one Start
    // for each copy gives 2.
    EXPECT_EQ(countEvents("Awake DtLink /Spawned"), 2);
    EXPECT_EQ(countEvents("Start DtMover /Spawned/Inner"), 2);
}

struct TemplateErrorCase {
    const char* name;
    const char* path;
    const char* reason;
};

// The reason is the text after "Template '<path>' couldn't be loaded: ". It names the file where
// the error was met, which need not be the one asked for: loading loop_a.json fails in
// loop_b.json, at the point where that places loop_a again. A template reached through a reference
// field gives a "template cycle", and one placed as an object gives a "prefab cycle".
const TemplateErrorCase kTemplateErrors[] = {
    {"Missing", "prefabs/none.json", "data/prefabs/none.json: no such file"},
    {"Escaping", "../prefabs/crate.json",
     "template `../prefabs/crate.json`: must be a relative path inside the content folder"},
    {"SceneAbsoluteReference", "prefabs/absolute_ref.json",
     "data/prefabs/absolute_ref.json: /Loose: component DtLink: field `target`: path '/Somewhere/Else' is "
     "scene-absolute, but a template belongs to no scene"},
    {"NamesItself", "prefabs/self_template.json",
     "data/prefabs/self_template.json: /Again: component DtLink: field `target`: template "
     "`prefabs/self_template.json` couldn't be loaded: template cycle: prefabs/self_template.json -> "
     "prefabs/self_template.json"},
    {"PlacesItselfInALoop", "prefabs/loop_a.json",
     "data/prefabs/loop_b.json: /LoopA/LoopB: prefab cycle: data/prefabs/loop_a.json -> "
     "data/prefabs/loop_b.json -> "
     "data/prefabs/loop_a.json"},
    {"NotAPrefabFile", "levels/level_a.json",
     "data/levels/level_a.json: a prefab file is a JSON object {\"object\": {...}}"},
};

class TemplateErrorTest : public AssetLibraryTest, public ::testing::WithParamInterface<TemplateErrorCase> {};

TEST_P(TemplateErrorTest, IsReportedAndNotCached) {
    const TemplateErrorCase& c = GetParam();
    // Counts the test components alive beforehand. A read that fails partway may already have made
    // some, and the count must be back at this value after the failure.
    const int liveBefore = Recorder::live();
    EXPECT_FALSE(library().loadTemplate(c.path));
    const std::string line = std::string("Template '") + c.path + "' couldn't be loaded: " + c.reason;
    EXPECT_EQ(sink->count(line), 1) << (sink->lines().empty() ? "" : sink->lines().back());
    EXPECT_FALSE(library().isTemplateCached(c.path));
    EXPECT_EQ(Recorder::live(), liveBefore);
    EXPECT_FALSE(library().loadTemplate(c.path));
    EXPECT_EQ(sink->count(line), 2) << "reported again on the next attempt";
}

// GoogleTest appends this to the test name, so each case name must be unique and made of letters
// and digits.
std::string templateCaseName(const ::testing::TestParamInfo<TemplateErrorCase>& param) {
    return param.param.name;
}
// Found by GoogleTest through the argument's namespace, so that a failing case prints its path
// instead of the raw bytes of the struct.
void PrintTo(const TemplateErrorCase& c, std::ostream* os) { *os << c.path; }

INSTANTIATE_TEST_SUITE_P(Cases, TemplateErrorTest, ::testing::ValuesIn(kTemplateErrors), templateCaseName);

}  // namespace
}  // namespace eng::datatest
