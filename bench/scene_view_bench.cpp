// Draw list of the level scene: level 1 of mode 1 loaded headless as the game starts it,
// then the view the GL renderer draws read from it each frame (buildSceneView). Counters
// say what the renderer gets: items, lights, triangles and how much of the screen the
// items' bounding boxes cover (a measure of the fragments shaded, overdraw included).

#include "app/cli/game_app.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/scene_view.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

constexpr float kAspect = 16.0f / 9.0f;

/// The level scene, run a second of game time so the level's objects are placed.
class LevelScene {
public:
    LevelScene() {
        char tmpl[] = "/tmp/truck-view-bench-XXXXXX";
        dir_ = mkdtemp(tmpl);
        app::RunOptions options;
        options.headless = true;
        options.dataDir = dir_.string();
        options.scene = "GamePlay";
        game_ = std::make_unique<app::GameApp>(options);
        for (int i = 0; i < 60; ++i) game_->engine().step(game_->frameSeconds());
    }
    ~LevelScene() {
        game_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    const eng::Engine& engine() const { return game_->engine(); }

private:
    fs::path dir_;
    std::unique_ptr<app::GameApp> game_;
};

/// Fraction of the screen the projected bounding box of `item` covers (0 when off screen).
float screenCoverage(const eng::SceneView& v, const eng::DrawItem& item) {
    const glm::mat4 clipFromModel = v.projection * v.view * item.model;
    glm::vec2 lo(1.0f), hi(-1.0f);
    for (float x : {-0.5f, 0.5f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-0.5f, 0.5f}) {
                const glm::vec4 c = clipFromModel * glm::vec4(x, y, z, 1.0f);
                // A corner behind the eye: the box may cover the whole screen.
                if (c.w <= 1e-3f) return 1.0f;
                lo = glm::min(lo, glm::vec2(c) / c.w);
                hi = glm::max(hi, glm::vec2(c) / c.w);
            }
    lo = glm::clamp(lo, -1.0f, 1.0f);
    hi = glm::clamp(hi, -1.0f, 1.0f);
    return std::max(hi.x - lo.x, 0.0f) * std::max(hi.y - lo.y, 0.0f) / 4.0f;
}

void BM_BuildLevelSceneView(benchmark::State& state) {
    static LevelScene level;  // loading the level once serves every run of the case
    eng::SceneView v;
    for (auto _ : state) {
        v = eng::buildSceneView(level.engine(), kAspect);
        benchmark::DoNotOptimize(v.items.data());
    }
    size_t triangles = 0;
    double coverage = 0;
    for (const eng::DrawItem& item : v.items) {
        triangles += eng::primitiveTriangles(item.primitive).size() / 3;
        coverage += screenCoverage(v, item);
    }
    const auto local = std::count_if(v.lights.begin(), v.lights.end(), [](const eng::LightItem& l) {
        return l.kind != eng::LightItem::Kind::Directional;
    });
    state.counters["items"] = static_cast<double>(v.items.size());
    state.counters["lights"] = static_cast<double>(v.lights.size());
    state.counters["local_lights"] = static_cast<double>(local);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["screens_covered"] = coverage;
}
BENCHMARK(BM_BuildLevelSceneView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
