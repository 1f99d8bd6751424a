// The window's rain, per frame: the particle field advanced one 60 Hz frame for the level's
// rain (400 particles a second, 12 m above and 6 m ahead of the truck), its streaks listed
// and culled to a chase camera 12 m behind and 5 m above the truck. Counters say how many
// drops live and how many streaks the GL renderer is handed.

#include "engine/render/particle_field.h"
#include "engine/render/view_frustum.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRate = 400.0f;

void BM_RainFrame(benchmark::State& state) {
    eng::ParticleField field;
    int key = 0;
    eng::EmitterItem rain;
    rain.look = eng::EmitterItem::Look::Shower;
    rain.key = &key;
    rain.position = {0.0f, 12.0f, 6.0f};
    const glm::vec3 eye{0.0f, 5.4f, -12.0f};
    const glm::mat4 view = glm::lookAtLH(eye, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const eng::ViewFrustum frustum(glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f) *
                                   view);
    std::vector<eng::ParticleVertex> lines;
    float carry = 0.0f;
    auto step = [&] {
        rain.elapsed += kFrame;
        carry += kRate * kFrame;
        rain.emitted += static_cast<int>(carry);
        carry -= static_cast<float>(static_cast<int>(carry));
        field.update({rain});
        lines.clear();
        field.appendLines(lines);
        eng::cullLines(lines, frustum);
    };
    for (int i = 0; i < 180; ++i) step();  // the shower has filled its box
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["drops"] = static_cast<double>(field.liveCount(&key));
    state.counters["streaks_drawn"] = static_cast<double>(lines.size() / 2);
}
BENCHMARK(BM_RainFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
