// Frame cost: one Engine::step of a scene built in code with 500 objects (50 groups of a
// parent with 9 children) and 200 components with Update, as a level carries. A second
// case adds timed sequences and deferred calls waiting on the clock.

#include "engine/core/core.h"

#include <benchmark/benchmark.h>

namespace {

/// Moves its object a little every frame, as ambient motion does.
class Spinner final : public eng::Component {
    ENG_COMPONENT(Spinner)
public:
    float degreesPerSecond = 90.0f;
    void Update() override { transform().rotate({0, 1, 0}, degreesPerSecond * eng::Time::deltaTime()); }
};

/// Waits in a loop, so a sequence is always pending.
eng::Sequence blink(eng::Component& owner) {
    for (;;) {
        co_await eng::waitSeconds(0.5);
        owner.gameObject().transform().translate({0, 0.01f, 0});
    }
}

constexpr int kGroups = 50;
constexpr int kChildrenPerGroup = 9;
constexpr int kUpdating = 200;

struct Level {
    explicit Level(bool withTimers) {
        auto scene = std::make_unique<eng::Scene>();
        scene->name = "Bench";
        engine.adoptScene(std::move(scene));
        int updating = 0;
        for (int g = 0; g < kGroups; ++g) {
            eng::GameObject& group = engine.createObject("Group" + std::to_string(g));
            group.setTag("Prop");
            for (int i = 0; i < kChildrenPerGroup; ++i) {
                eng::GameObject& item = engine.createObject("Item" + std::to_string(i), &group);
                item.transform().setLocalPosition({static_cast<float>(i), 0, static_cast<float>(g)});
                // Four of every nine children move: 50 × 4 = 200 updating components.
                if (i % 9 < 4 && updating < kUpdating) {
                    Spinner& s = item.addComponent<Spinner>();
                    ++updating;
                    if (withTimers && i == 0) {
                        s.startSequence(blink(s));
                        s.invoke([] {}, 1000.0);
                    }
                }
            }
        }
        engine.step(1.0 / 60);  // every Start runs here, outside the measured frames
    }
    eng::Engine engine;
};

void BM_FrameStep(benchmark::State& state) {
    Level level(state.range(0) != 0);
    for (auto _ : state) level.engine.step(1.0 / 60);
    state.counters["objects"] = kGroups * (1 + kChildrenPerGroup);
    state.counters["updating"] = kUpdating;
    state.counters["sequences"] = static_cast<double>(level.engine.runningSequenceCount());
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameStep)->ArgName("timers")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
