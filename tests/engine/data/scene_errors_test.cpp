// Bad scene files: every mistake fails the whole read with one message that names the file,
// the object path and the field, and the engine keeps the scene it had.

#include "tests/engine/data/data_test_components.h"

#include <gmock/gmock.h>

namespace eng::datatest {
namespace {

using ::testing::HasSubstr;

// One bad scene and the message it must give. Both parameterised tests below run each row: one
// reads it directly, the other loads it through an engine that already holds a scene.
struct ErrorCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    /// Scene document given inline (labelled "inline.json"), or null to read `file`.
    const char* json;
    // Path below the fixture content folder, used when `json` is null. Mistakes that need a real
    // file go this way: a missing file, a folder, malformed text, and includes or prefabs that
    // form a cycle.
    const char* file;
    /// The whole message, or (when `exact` is false) a part of it.
    const char* expected;
    // Set to false where the JSON parser's own wording follows the part given here. That wording
    // belongs to the parser library, so the table pins just the text up to the error's position.
    bool exact = true;
};

// Messages read from the outside in: file, object path, component, field, then the reason. An
// index after the field counts from 0 and may nest: `points`[1][2] is the third number of the
// second point. The range cases sit just past a limit: 3000000000 is above the int maximum of
// 2147483647, and 4e38 is above the float maximum of about 3.4e38. When an error lies in a nested
// file, the message either starts with that file or carries its message after the outer one, so a
// new row needs its text checked against the reader.
const ErrorCase kCases[] = {
    // --- component types and fields
    {"UnknownComponentType", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
     nullptr, "inline.json: /A: unknown component type `NoSuchThing`"},
    {"ComponentWithoutType", R"({"objects": [{"name": "A", "components": [{"speed": 1}]}]})", nullptr,
     "inline.json: /A: a component entry needs a \"type\" string"},
    {"UnknownField",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "DtMover", "sped": 1}]}]}]})",
     nullptr, "inline.json: /A/B: component DtMover: unknown field `sped`"},
    {"BoolGetsNumber", R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "flag": 1}]}]})",
     nullptr, "inline.json: /A: component DtMover: field `flag`: expects true or false, got integer"},
    {"IntGetsFraction", R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "count": 1.5}]}]})",
     nullptr, "inline.json: /A: component DtMover: field `count`: expects an integer, got number"},
    {"IntOutOfRange",
     R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "count": 3000000000}]}]})", nullptr,
     "inline.json: /A: component DtMover: field `count`: 3000000000 is out of integer range"},
    {"FloatOutOfFloatRange",
     R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "speed": 1e39}]}]})", nullptr,
     "inline.json: /A: component DtMover: field `speed`: 1e+39 is out of float range"},
    {"VectorElementOutOfFloatRange",
     R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "offset": [1, -1e39, 0]}]}]})", nullptr,
     "inline.json: /A: component DtMover: field `offset`[1]: -1e+39 is out of float range"},
    {"ArrayElementOutOfFloatRange",
     R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "points": [[1, 2, 3], [0, 0, 4e38]]}]}]})",
     nullptr, "inline.json: /A: component DtMover: field `points`[1][2]: 4e+38 is out of float range"},
    {"PositionOutOfFloatRange", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})", nullptr,
     "inline.json: /A: `position`[1]: 1e+39 is out of float range"},
    {"AmbientOutOfFloatRange", R"({"settings": {"ambient": [1, 1, 1e300, 1]}})", nullptr,
     "inline.json: settings: `ambient`[2]: 1e+300 is out of float range"},
    {"FloatGetsString",
     R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "speed": "fast"}]}]})", nullptr,
     "inline.json: /A: component DtMover: field `speed`: expects a number, got string"},
    {"StringGetsNumber", R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "label": 3}]}]})",
     nullptr, "inline.json: /A: component DtMover: field `label`: expects a string, got integer"},
    {"VectorTooShort",
     R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "offset": [1, 2]}]}]})", nullptr,
     "inline.json: /A: component DtMover: field `offset`: expects [x, y, z], got an array of 2"},
    {"VectorOfStrings",
     R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "size": ["1", "2"]}]}]})", nullptr,
     "inline.json: /A: component DtMover: field `size`: expects [x, y], got an array of 2"},
    {"ColourGetsString",
     R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "tint": "red"}]}]})", nullptr,
     "inline.json: /A: component DtMover: field `tint`: expects [r, g, b, a], got string"},
    {"ArrayFieldGetsScalar",
     R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "weights": 1}]}]})", nullptr,
     "inline.json: /A: component DtMover: field `weights`: expects an array (elements: a number), got "
     "integer"},
    {"ArrayElementWrong",
     R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "points": [[1, 2, 3], [1]]}]}]})",
     nullptr, "inline.json: /A: component DtMover: field `points`[1]: expects [x, y, z], got an array of 1"},
    {"EnabledGetsString",
     R"({"objects": [{"name": "A", "components": [{"type": "DtMover", "enabled": "yes"}]}]})", nullptr,
     "inline.json: /A: component DtMover: `enabled` must be true or false, got string"},
    {"ArrayShorterThanMinimum",
     R"({"objects": [{"name": "A", "components": [{"type": "DtLink", "Arrow": ["/A", "/A", "/A"]}]}]})",
     nullptr, "inline.json: /A: component DtLink: field `Arrow`: needs at least 15 elements, has 3"},
    // --- references
    {"ReferenceGetsNumber",
     R"({"objects": [{"name": "A", "components": [{"type": "DtLink", "target": 5}]}]})", nullptr,
     "inline.json: /A: component DtLink: field `target`: expects an object path, {\"prefab\": ...} or null, "
     "got "
     "integer"},
    {"ReferenceGetsOtherObject",
     R"({"objects": [{"name": "A", "components": [{"type": "DtLink", "target": {"x": 1}}]}]})", nullptr,
     "inline.json: /A: component DtLink: field `target`: expects an object path, {\"prefab\": \"file\"} or "
     "null, got "
     "{\"x\":1}"},
    {"DanglingReference",
     R"({"objects": [{"name": "Canvas", "children": [
          {"name": "PausePanel", "components": [{"type": "DtLink", "target": "Canvas/Missing"}]}]}]})",
     nullptr,
     "inline.json: /Canvas/PausePanel: component DtLink: field `target`: no object at path 'Canvas/Missing'"},
    {"DanglingReferenceInArray",
     R"({"objects": [{"name": "A", "components": [{"type": "DtLink", "targets": ["/A", "/Nope"]}]}]})",
     nullptr, "inline.json: /A: component DtLink: field `targets`[1]: no object at path '/Nope'"},
    {"WrongComponentTypeAtPath",
     R"({"objects": [{"name": "A", "components": [{"type": "DtLink", "marker": "/B"}]},
                    {"name": "B", "components": [{"type": "DtMover"}]}]})",
     nullptr,
     "inline.json: /A: component DtLink: field `marker`: object at path '/B' has no `DtTarget` component"},
    {"MissingTemplate",
     R"({"objects": [{"name": "A", "components": [{"type": "DtLink", "target": {"prefab": "prefabs/none.json"}}]}]})",
     nullptr,
     "inline.json: /A: component DtLink: field `target`: template `prefabs/none.json` couldn't be loaded: "
     "data/prefabs/none.json: no such file"},
    {"TemplateWithoutComponent",
     R"({"objects": [{"name": "A", "components": [{"type": "DtLink", "marker": {"prefab": "prefabs/spawner.json"}}]}]})",
     nullptr,
     "inline.json: /A: component DtLink: field `marker`: template `prefabs/spawner.json` has no `DtTarget` "
     "on its root"},
    {"TemplateCycle",
     R"({"objects": [{"name": "A", "components": [{"type": "DtLink", "target": {"prefab": "prefabs/self_template.json"}}]}]})",
     nullptr,
     "inline.json: /A: component DtLink: field `target`: template `prefabs/self_template.json` couldn't be "
     "loaded: "
     "data/prefabs/self_template.json: /Again: component DtLink: field `target`: template "
     "`prefabs/self_template.json` couldn't be loaded: template cycle: prefabs/self_template.json -> "
     "prefabs/self_template.json"},
    {"MissingAsset",
     R"({"objects": [{"name": "U", "components": [{"type": "DtAssetUser", "config": "nope"}]}]})", nullptr,
     "inline.json: /U: component DtAssetUser: field `config`: asset 'nope' couldn't be loaded: "
     "data/assets/nope.json: no such file"},
    {"AssetTypeWithoutLoader",
     R"({"objects": [{"name": "U", "components": [{"type": "DtAssetUser", "sound": "horn"}]}]})", nullptr,
     "inline.json: /U: component DtAssetUser: field `sound`: asset 'horn' couldn't be loaded: no loader is "
     "registered for asset type DtSound"},
    {"MalformedAsset",
     R"({"objects": [{"name": "U", "components": [{"type": "DtAssetUser", "config": "broken"}]}]})", nullptr,
     "inline.json: /U: component DtAssetUser: field `config`: asset 'broken' couldn't be loaded: "
     "data/assets/broken.json: malformed JSON: parse error at line 2",
     false},
    // --- objects and documents
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", nullptr,
     "inline.json: /A: unknown key `positon` (expected name, tag, active, position, rotation, scale, "
     "components, "
     "children)"},
    {"PositionTooShort", R"({"objects": [{"name": "A", "position": [0, 0]}]})", nullptr,
     "inline.json: /A: `position` expects [x, y, z], got an array of 2"},
    {"NameNotString", R"({"objects": [{"name": 7}]})", nullptr,
     "inline.json: an object's `name` must be a string, got integer"},
    {"ActiveNotBool", R"({"objects": [{"name": "A", "active": "no"}]})", nullptr,
     "inline.json: /A: `active` must be true or false, got string"},
    {"ChildrenNotArray", R"({"objects": [{"name": "A", "children": {}}]})", nullptr,
     "inline.json: /A: `children` must be an array, got object"},
    {"ObjectEntryNotObject", R"({"objects": [{"name": "A", "children": ["B"]}]})", nullptr,
     "inline.json: /A: an object entry must be a JSON object, got string"},
    {"SceneNotObject", "[]", nullptr,
     "inline.json: a scene file is a JSON object {\"settings\": {...}, \"objects\": [...]}, got an array of "
     "0"},
    {"UnknownTopKey", R"({"object": []})", nullptr,
     "inline.json: unknown key `object` (expected settings, objects)"},
    {"AmbientWrong", R"({"settings": {"ambient": [1, 1, 1]}})", nullptr,
     "inline.json: settings: `ambient`: expects [r, g, b, a], got an array of 3"},
    {"AbsoluteInclude", R"({"objects": [{"include": "/etc/hostname"}]})", nullptr,
     "inline.json: include `/etc/hostname`: must be a relative path inside the content folder"},
    // --- prefab placements
    {"OverrideOfMissingComponent",
     R"({"objects": [{"prefab": "prefabs/crate.json", "fields": {"DtTarget": {}}}]})", nullptr,
     "inline.json: /Crate: prefab `prefabs/crate.json`: its root has no component `DtTarget` to override"},
    {"OverrideOfUnknownField",
     R"({"objects": [{"prefab": "prefabs/crate.json", "fields": {"DtMover": {"nope": 1}}}]})", nullptr,
     "inline.json: /Crate: component DtMover: unknown field `nope`"},
    {"OverrideWithWrongType",
     R"({"objects": [{"prefab": "prefabs/crate.json", "name": "Box", "fields": {"DtMover": {"speed": "x"}}}]})",
     nullptr, "inline.json: /Box: component DtMover: field `speed`: expects a number, got string"},
    {"OverrideReferenceIsSceneAbsolute",
     R"({"objects": [{"prefab": "prefabs/crate.json", "fields": {"DtLink": {"target": "Lid"}}}]})", nullptr,
     "inline.json: /Crate: component DtLink: field `target`: no object at path 'Lid'"},
    {"UnknownPlacementKey", R"({"objects": [{"prefab": "prefabs/crate.json", "colour": 1}]})", nullptr,
     "inline.json: prefab: unknown key `colour` (expected prefab, name, tag, active, position, rotation, "
     "scale, "
     "fields, children)"},
    // --- files
    {"MissingSceneFile", nullptr, "scenes/none.json", "data/scenes/none.json: no such file"},
    {"SceneFileIsAFolder", nullptr, "scenes/errors", "data/scenes/errors: not a regular file"},
    {"NoScenePath", nullptr, "", "scene 'Bad' has no file path"},
    {"MalformedJson", nullptr, "scenes/errors/malformed.json",
     "data/scenes/errors/malformed.json: malformed JSON: parse error at line 4, column 9", false},
    {"IncludeCycle", nullptr, "scenes/errors/include_cycle.json",
     "data/levels/cycle_b.json: /Root/B: include cycle: data/scenes/errors/include_cycle.json -> "
     "data/levels/cycle_a.json -> data/levels/cycle_b.json -> data/levels/cycle_a.json"},
    {"MissingInclude", nullptr, "scenes/errors/missing_include.json",
     "data/scenes/errors/missing_include.json: /Root: include `levels/no_such_level.json`: "
     "data/levels/no_such_level.json: no such file"},
    {"MalformedInclude", nullptr, "scenes/errors/malformed_include.json",
     "data/scenes/errors/malformed_include.json: include `levels/malformed.json`: "
     "data/levels/malformed.json: "
     "malformed JSON: parse error at line 2",
     false},
    {"EscapingInclude", nullptr, "scenes/errors/escaping_include.json",
     "data/scenes/errors/escaping_include.json: include `../outside.json`: must be a relative path inside "
     "the "
     "content folder"},
    {"MissingPrefab", nullptr, "scenes/errors/missing_prefab.json",
     "data/scenes/errors/missing_prefab.json: /Root: prefab `prefabs/no_such_prefab.json`: "
     "data/prefabs/no_such_prefab.json: no such file"},
    {"PrefabCycle", nullptr, "scenes/errors/prefab_cycle.json",
     "data/prefabs/loop_b.json: /LoopA/LoopB: prefab cycle: data/scenes/errors/prefab_cycle.json -> "
     "data/prefabs/loop_a.json -> data/prefabs/loop_b.json -> data/prefabs/loop_a.json"},
    {"DanglingInsidePrefab", nullptr, "scenes/errors/bad_inside_prefab.json",
     "data/prefabs/dangling.json: /Holder/Placed/Part: component DtLink: field `target`: no object at path "
     "'Missing/Part'"},
};

// Gives each instance a readable name, so a single row can be picked with a test filter instead of
// by its index.
std::string caseName(const ::testing::TestParamInfo<ErrorCase>& param) { return param.param.name; }
// Prints the row's short name when a test fails. Without it GoogleTest would fall back to dumping
// the struct's bytes, which here are mostly pointers.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Reads the row from scratch on each call and keeps nothing, so the engine test can call it a
// second time to get the message it expects in the log. Inline text is parsed here, outside the
// scene reader, and json::parse throws on bad syntax; a row about malformed JSON therefore has to
// be a file.
SceneLoadResult readCase(const ErrorCase& c) {
    if (c.json) return readSceneJson(nlohmann::json::parse(c.json), "inline.json");
    // The name "Bad" matters: the row without a scene path expects it in its message, and the
    // engine test registers its failing scene under the same name.
    return readScene({"Bad", c.file});
}

// Takes the content folder, the clean asset library and the log sink from DataTest, and the row
// from the parameter interface.
class SceneErrorTest : public DataTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneErrorTest, FailsWithMessageNamingFileObjectAndField) {
    const ErrorCase& c = GetParam();
    // Calls the reader without an engine, so this test covers the message alone. What the engine
    // does with the failure is left to the next test.
    SceneLoadResult r = readCase(c);
    EXPECT_FALSE(r.ok());
    // A full comparison also catches text added at either end, such as a file name prefixed twice.
    // The substring check can't see that, so rows use it just where the parser's wording makes a
    // full match impractical.
    if (c.exact)
        EXPECT_EQ(r.error(), c.expected);
    else
        EXPECT_THAT(r.error(), HasSubstr(c.expected));
}

TEST_P(SceneErrorTest, EngineKeepsTheSceneItHad) {
    const ErrorCase& c = GetParam();
    // The callback supplies both scenes and chooses by entry name alone. "Good" holds one object
    // with a DtMover, a component that records its lifecycle calls, so tearing this scene down
    // would leave OnDisable and OnDestroy in the event list.
    Engine engine(EngineDef{{{"Good", ""}, {"Bad", ""}}, [&](const BuildEntry& entry) {
                                if (entry.name == "Good")
                                    return readSceneJson(nlohmann::json::parse(
                                                             R"({"objects": [{"name": "Keeper",
                                                                    "components": [{"type": "DtMover"}]}]})"),
                                                         "good.json");
                                // A failed result is returned to the engine as it is. The engine
                                // has to notice it before it touches the scene it already has.
                                return readCase(c);
                            }});
    engine.loadScene("Good");
    engine.step(1.0 / 60);
    // Ends the test if the starting scene is not in place, since the checks further down would
    // then prove nothing about keeping it.
    ASSERT_EQ(engine.activeScene()->name, "Good");
    // Kept as a pointer so that the later check is about identity. A scene that was torn down and
    // built again would have the same name but could not pass as the one that stayed.
    Scene* before = engine.activeScene();
    // Drops the Awake and Start calls of the good scene. Without this the list would not be empty
    // at the end, and the check that the failed load caused no lifecycle call would fail for the
    // wrong reason.
    events().clear();

    // The load is followed by two frames: the first gives the engine the chance to carry out the
    // request, the second shows that nothing is left over, neither a late teardown nor another
    // attempt at the same scene. A repeated attempt would also show as a second log line below.
    engine.loadScene("Bad");
    engine.step(1.0 / 60);
    engine.step(1.0 / 60);

    EXPECT_EQ(engine.activeScene(), before);
    EXPECT_EQ(engine.activeScene()->name, "Good");
    // Has to stop the test on failure, because the next lines index the first root. It also shows
    // that no object of the bad scene was added beside Keeper.
    ASSERT_EQ(engine.roots().size(), 1u);
    EXPECT_EQ(engine.roots()[0]->name(), "Keeper");
    EXPECT_TRUE(engine.roots()[0]->activeInHierarchy());
    // Nothing of the bad scene woke, and the kept scene was not torn down.
    EXPECT_TRUE(events().empty()) << events().front();

    // Reads the row again to get the whole message, since `expected` holds just a part of it in
    // some rows. This relies on a read giving the same text each time. The count looks for the
    // scene's own line, so lines logged for a failed asset or template on the way do not disturb
    // it.
    const std::string expectedLine = "Scene 'Bad' couldn't be loaded: " + readCase(c).error();
    EXPECT_EQ(sink->count(expectedLine), 1) << expectedLine;
}

// Pairs each row with each TEST_P of the suite, so a new row in the table is covered by both tests
// with no further change.
INSTANTIATE_TEST_SUITE_P(Cases, SceneErrorTest, ::testing::ValuesIn(kCases), caseName);

// A plain test without the DataTest fixture, so it registers the components and sets the content
// root itself, and must undo the latter.
TEST(SceneErrorSourceTest, ObjectsOfAFailedReadAreFreed) {
    registerDataTestComponents();
    ContentRoot::set(std::string(TRUCK_TEST_FIXTURES) + "/data");
    // Taken before the read, so components that other tests may have left alive do not matter. Two
    // are made here, a DtMover and a DtLink; if the failed read kept them, the count would end at
    // this value plus 2.
    const int liveBefore = Recorder::live();
    // The dangling reference is found in the second pass, after every object was made.
    SceneLoadResult r = readSceneJson(nlohmann::json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "DtMover"}]},
        {"name": "B", "components": [{"type": "DtLink", "target": "/Nowhere"}]}]})"),
                                      "inline.json");
    // Placed before the checks, so the shared root is restored whatever they find.
    ContentRoot::reset();
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "inline.json: /B: component DtLink: field `target`: no object at path '/Nowhere'");
    // The failed result `r` is still in scope here, so the objects must have been freed by the
    // read itself and not merely be waiting for the result to go away.
    EXPECT_EQ(Recorder::live(), liveBefore) << "the components made before the error are gone";
}

}  // namespace
}  // namespace eng::datatest
