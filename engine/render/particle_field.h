#pragma once
// The window's own particles for the effects it draws: a cheap simulation of streaks, kept
// out of the headless model so that stays deterministic and light. Each effect's particles
// move with its emitter and are born as its emitted count grows, so rain builds up when it
// starts and follows a moving truck. Time is the effect's own elapsed time, so particles
// pause and slow with the game. Random placement comes from a fixed seed per effect, so the
// same frames give the same picture. Internal to the engine, drawn by the window's GL
// renderer; tested without a display.

#include "engine/render/particle_emitters.h"
#include "engine/render/view_frustum.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace eng {

/// One end of a drawn streak: world position, colour with alpha, and how far it shines by
/// itself (0: takes the scene's light, like rain; 1: glows at full colour, like sparks).
struct ParticleVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    float glow = 0.0f;
};

/// Drops the streaks (vertex pairs of `lines`) that lie wholly outside `frustum`, keeping
/// the order of the rest: a software rasteriser pays a setup for every line it is given.
void cullLines(std::vector<ParticleVertex>& lines, const ViewFrustum& frustum);

/// True when `point` lies inside one of `shelters` (world-to-unit-box matrices) or below one,
/// under its roof: a shelter's box may start at a hall's floor.
bool sheltered(const glm::vec3& point, const std::vector<glm::mat4>& shelters);

class ParticleField {
public:
    /// Particles one effect keeps at most; the oldest make room for new ones beyond it.
    static constexpr size_t kMaxPerEmitter = 1500;
    /// Effects simulated at most; later ones in scene order are left out.
    static constexpr size_t kMaxEmitters = 6;

    // A shower fills a box centred under its emitter, from the emitter down, wide enough to
    // reach a chase camera some way behind the truck that carries it.
    static constexpr float kShowerHalfWidth = 24.0f;  ///< metres either side in X and Z
    static constexpr float kShowerDepth = 14.0f;      ///< metres below the emitter
    static constexpr float kShowerSpeed = 13.0f;      ///< falling speed, metres a second
    static constexpr float kStreakSeconds = 0.06f;    ///< a streak is this much of its path
    /// Drops born per emitted particle, so a shower's rate reads as rain over its wide box.
    static constexpr int kDropsPerParticle = 3;
    /// Sparks born per emitted particle of any other effect.
    static constexpr int kSparksPerParticle = 2;

    /// Advances the particles of `emitters` (this frame's) to their elapsed times, births
    /// their newly emitted particles and forgets the effects no longer listed.
    void update(const std::vector<EmitterItem>& emitters);
    /// Appends two vertices (tail, head) per live particle, but none for a shower's particle
    /// inside one of `shelters` (world-to-unit-box matrices, SceneView::shelters).
    void appendLines(std::vector<ParticleVertex>& out, const std::vector<glm::mat4>& shelters = {}) const;

    size_t emitterCount() const { return states_.size(); }
    /// Live particles of the effect with `key`; 0 if it is not simulated.
    size_t liveCount(const void* key) const;
    /// Each live particle's position relative to its emitter, for checking the volume.
    std::vector<glm::vec3> offsets(const void* key) const;

private:
    struct Particle {
        glm::vec3 offset{0.0f};  // from the emitter, metres
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float life = 0.0f;  // 0: a free slot
    };
    struct State {
        EmitterItem item;
        std::vector<Particle> slots;
        size_t next = 0;  // the slot the next birth takes
        std::minstd_rand rng;
    };

    State& stateFor(const EmitterItem& item, std::vector<State>& previous);
    static void advance(State& s, float dt);
    static void spawn(State& s, int count, float dt);

    std::vector<State> states_;
    std::uint32_t started_ = 0;  // effects seen so far, which seeds each new one
};

}  // namespace eng
