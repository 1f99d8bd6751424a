// Scene load time: reading a generated 500-object scene file into a detached scene, once
// with every object written out and once with the same objects placed from a prefab.

#include "engine/core/core.h"
#include "engine/data/data.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A component with the field kinds level objects typically carry.
class BenchProp final : public eng::Component {
    ENG_COMPONENT(BenchProp)
public:
    float speed = 0.0f;
    glm::vec3 offset{0.0f};
    std::string label;
    std::vector<int> steps;
    // The file gives both references as path strings (see item()), so a read measures resolving
    // references as well as filling plain values.
    eng::Ref<eng::GameObject> next;
    eng::Ref<BenchProp> partner;

    // The names passed here are the keys that item() writes into each component, so a rename has
    // to be made in both places.
    void reflect(eng::Fields& f) override {
        f.field("speed", speed)
            .field("offset", offset)
            .field("label", label)
            .field("steps", steps)
            .field("next", next)
            .field("partner", partner);
    }
};

constexpr int kGroups = 50;
constexpr int kItemsPerGroup = 9;  // 50 groups of 1 + 9 objects = 500 objects

json item(int g, int i) {
    // Each item points forward to the next group, so every reference resolves in the second pass.
    const int target = (g + 1) % kGroups;
    // Values vary with g and i. For g = 49, i = 3 the target wraps to (49 + 1) % 50 = 0, so `next`
    // is "/Group0/Item3", `partner` is "/Group0/Item0", the position is (4.5, 0, 98) and the speed
    // is 4.5.
    return {{"name", "Item" + std::to_string(i)},
            {"tag", "Prop"},
            {"position", {i * 1.5, 0.0, g * 2.0}},
            {"rotation", {0, i * 10, 0}},
            {"components",
             {{{"type", "BenchProp"},
               {"speed", 1.5 + i},
               {"offset", {0.5, 1.0, 1.5}},
               {"label", "item"},
               {"steps", {1, 2, 3, 4}},
               {"next", "/Group" + std::to_string(target) + "/Item" + std::to_string(i)},
               {"partner", "/Group" + std::to_string(target) + "/Item0"}}}}};
}

/// A temporary content folder holding the two generated scenes and the prefab they use.
class GeneratedContent {
public:
    GeneratedContent() {
        std::random_device rd;
        // The random suffix keeps benchmark processes running at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("truck-scene-bench-" + std::to_string(rd()));
        // Opening an ofstream does not create missing folders, so both must exist before the first
        // write().
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "prefabs");

        json flat = json::array();
        for (int g = 0; g < kGroups; ++g) {
            json children = json::array();
            for (int i = 0; i < kItemsPerGroup; ++i) children.push_back(item(g, i));
            flat.push_back({{"name", "Group" + std::to_string(g)},
                            {"position", {0, 0, g * 2.0}},
                            {"children", children}});
        }
        write("scenes/flat.json", {{"settings", {{"ambient", {0.3, 0.3, 0.3, 1}}}}, {"objects", flat}});

        // The same 500 objects: a 10-object prefab placed 50 times, with overrides.
        json prefabChildren = json::array();
        for (int i = 0; i < kItemsPerGroup; ++i) {
            json c = item(0, i);
            // item(0, i) yields absolute paths into /Group1, which all 50 copies would then share.
            // These two lines replace them with names that have no leading slash; `next` forms a
            // ring, so Item8 points to Item0.
            c["components"][0]["next"] = "Item" + std::to_string((i + 1) % kItemsPerGroup);
            c["components"][0]["partner"] = "Item0";
            prefabChildren.push_back(c);
        }
        // The prefab's root has its own BenchProp, unlike the groups in the flat scene, so that
        // the `fields` override of each placement has a component whose `speed` it can set.
        write(
            "prefabs/group.json",
            {{"object",
              {{"name", "Group"}, {"components", {{{"type", "BenchProp"}}}}, {"children", prefabChildren}}}});
        json placed = json::array();
        for (int g = 0; g < kGroups; ++g)
            placed.push_back({{"prefab", "prefabs/group.json"},
                              {"name", "Group" + std::to_string(g)},
                              {"position", {0, 0, g * 2.0}},
                              {"fields", {{"BenchProp", {{"speed", g}}}}}});
        write("scenes/placed.json", {{"objects", placed}});
        // The root is switched only after the files are written, and it stays in force until the
        // destructor resets it.
        eng::ContentRoot::set(root_);
    }
    ~GeneratedContent() {
        eng::ContentRoot::reset();
        std::error_code ec;
        // The error_code overload reports a failed removal through `ec` instead of throwing out of
        // the destructor.
        fs::remove_all(root_, ec);
    }
    // A copy would share the folder, and whichever object died first would delete it under the
    // other.
    GeneratedContent(const GeneratedContent&) = delete;
    GeneratedContent& operator=(const GeneratedContent&) = delete;

private:
    void write(const std::string& relative, const json& doc) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything reads it.
        std::ofstream(root_ / relative) << doc.dump(2);
    }
    fs::path root_;
};

// Registration and file generation come before the loop and stay out of the timing. Each iteration
// does include destroying the scene it read, because `r` goes out of scope inside the loop.
void readSceneFile(benchmark::State& state, const char* path) {
    eng::ComponentRegistry::instance().add<BenchProp>();
    GeneratedContent content;
    size_t objects = 0;
    for (auto _ : state) {
        eng::SceneLoadResult r = eng::readScene({"Bench", path});
        if (!r) {
            state.SkipWithError(r.error().c_str());
            // Google Benchmark requires leaving the loop by hand after SkipWithError.
            break;
        }
        // Starting from zero each time makes the count that of one scene and not a sum over
        // iterations: 50 roots * (1 + 9) = 500.
        objects = 0;
        for (auto& root : (*r)->roots) objects += 1 + root->childCount();
        benchmark::DoNotOptimize(*r);
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects));
}

void BM_ReadScene500Objects(benchmark::State& state) { readSceneFile(state, "scenes/flat.json"); }
void BM_ReadScene500ObjectsFromPrefab(benchmark::State& state) { readSceneFile(state, "scenes/placed.json"); }

BENCHMARK(BM_ReadScene500Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadScene500ObjectsFromPrefab)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
