#pragma once
// The particle effects the GL renderer draws this frame, read from the render model without
// touching OpenGL: one item per playing particle system whose object is live (the scene view
// collects them on its walk over the scene). The model only
// knows an effect's timing, so the look is chosen from it: a dense looping effect is weather,
// a shower falling through a volume under the emitter (rain); any other is sparks bursting
// from the emitter (a coin pickup, a finish). Internal to the engine, read by the window's
// particles; tested without a display.

#include <glm/glm.hpp>

#include <optional>

namespace eng {

class ParticleSystem;

struct EmitterItem {
    enum class Look { Shower, Burst };
    Look look = Look::Shower;
    /// Tells the systems apart from frame to frame; compared, never dereferenced.
    const void* key = nullptr;
    glm::vec3 position{0.0f};  ///< the emitter's world position (metres)
    float elapsed = 0.0f;      ///< scaled seconds since the effect (re)started
    int emitted = 0;           ///< particles emitted since then, bursts included
    float duration = 1.0f;     ///< seconds one run of the effect lasts
};

/// Particles a second from which a looping effect is drawn as a shower rather than sparks.
inline constexpr float kShowerRate = 200.0f;

/// The item for `ps`, or nothing when it is not playing or not enabled and active in hierarchy.
std::optional<EmitterItem> emitterItem(const ParticleSystem& ps);

}  // namespace eng
