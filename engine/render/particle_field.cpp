#include "engine/render/particle_field.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

/// Longest step one frame advances the particles; a long stall does not empty the sky.
constexpr float kMaxStep = 0.1f;
constexpr float kGravity = 9.81f;
/// A spark's streak is this much of its path, longer than rain's as sparks are slower.
constexpr float kSparkSeconds = 0.1f;
constexpr std::uint32_t kSeed = 0x5eed1234u;

const glm::vec4 kRainColor{0.85f, 0.88f, 0.95f, 0.8f};
/// A streak's tail keeps this much of its head's alpha: a soft but visible trail.
constexpr float kTailAlpha = 0.25f;
const glm::vec4 kSparkColor{1.00f, 0.86f, 0.35f, 1.00f};

/// A number in [0, 1) from `rng`, the same on every standard library.
float unit(std::minstd_rand& rng) {
    return static_cast<float>(rng() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min() + 1u);
}

}  // namespace

ParticleField::State& ParticleField::stateFor(const EmitterItem& item, std::vector<State>& previous) {
    auto it = std::find_if(previous.begin(), previous.end(),
                           [&](const State& s) { return s.item.key == item.key; });
    // The same effect carries on unless it restarted (or another took its address).
    const bool carriesOn = it != previous.end() && item.look == it->item.look &&
                           item.elapsed >= it->item.elapsed && item.emitted >= it->item.emitted;
    if (carriesOn) {
        states_.push_back(std::move(*it));
        it->item.key = nullptr;  // taken
    } else {
        State fresh;
        fresh.item = item;
        fresh.item.elapsed = 0.0f;
        fresh.item.emitted = 0;
        fresh.rng.seed(kSeed + 7919u * started_++);
        states_.push_back(std::move(fresh));
    }
    return states_.back();
}

void ParticleField::update(const std::vector<EmitterItem>& emitters) {
    std::vector<State> previous = std::move(states_);
    states_.clear();
    for (const EmitterItem& item : emitters) {
        if (states_.size() == kMaxEmitters) break;
        State& s = stateFor(item, previous);
        const float dt = std::clamp(item.elapsed - s.item.elapsed, 0.0f, kMaxStep);
        const int births = (item.emitted - s.item.emitted) *
                           (item.look == EmitterItem::Look::Shower ? kDropsPerParticle : kSparksPerParticle);
        s.item = item;
        advance(s, dt);
        spawn(s, births, dt);
    }
}

void ParticleField::advance(State& s, float dt) {
    const bool falls = s.item.look == EmitterItem::Look::Burst;
    for (Particle& p : s.slots) {
        if (p.life <= 0.0f) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.life = 0.0f;
            continue;
        }
        if (falls) p.velocity.y -= kGravity * dt;
        p.offset += p.velocity * dt;
    }
}

void ParticleField::spawn(State& s, int count, float dt) {
    if (count <= 0) return;
    if (s.slots.empty()) s.slots.resize(kMaxPerEmitter);
    auto& rng = s.rng;
    // Beyond a full set the older births would be overwritten in this same frame anyway.
    const int births = std::min(count, static_cast<int>(kMaxPerEmitter));
    for (int i = 0; i < births; ++i) {
        Particle p;
        // Born somewhere within the frame, so a frame's births do not move as one sheet.
        p.age = unit(rng) * dt;
        if (s.item.look == EmitterItem::Look::Shower) {
            const float x = (unit(rng) * 2.0f - 1.0f) * kShowerHalfWidth;
            const float z = (unit(rng) * 2.0f - 1.0f) * kShowerHalfWidth;
            const float speed = kShowerSpeed * (0.9f + 0.2f * unit(rng));
            p.velocity = {0.0f, -speed, 0.0f};
            p.life = kShowerDepth / speed;
            p.offset = glm::vec3(x, 0.0f, z) + p.velocity * p.age;
        } else {
            const float angle = 6.2831853f * unit(rng);
            const float out = 2.0f + 2.5f * unit(rng);
            p.velocity = {std::cos(angle) * out, 3.0f + 3.0f * unit(rng), std::sin(angle) * out};
            p.life = std::max(s.item.duration, 0.05f) * (0.6f + 0.4f * unit(rng));
            p.offset = p.velocity * p.age;
        }
        if (p.age >= p.life) continue;
        s.slots[s.next] = p;
        s.next = (s.next + 1) % s.slots.size();
    }
}

bool sheltered(const glm::vec3& point, const std::vector<glm::mat4>& shelters) {
    for (const glm::mat4& toBox : shelters) {
        const glm::vec3 p = glm::vec3(toBox * glm::vec4(point, 1.0f));
        // Below the box counts too: a drop that has sunk under a hall's floor would still show
        // its streak above the floor.
        if (std::abs(p.x) <= 0.5f && p.y <= 0.5f && std::abs(p.z) <= 0.5f) return true;
    }
    return false;
}

void ParticleField::appendLines(std::vector<ParticleVertex>& out,
                                const std::vector<glm::mat4>& shelters) const {
    for (const State& s : states_) {
        const bool shower = s.item.look == EmitterItem::Look::Shower;
        const float streak = shower ? kStreakSeconds : kSparkSeconds;
        for (const Particle& p : s.slots) {
            if (p.life <= 0.0f) continue;
            glm::vec4 head = shower ? kRainColor : kSparkColor;
            if (!shower) head.a *= 1.0f - p.age / p.life;  // sparks fade out as they die
            glm::vec4 tail = head;
            tail.a *= kTailAlpha;
            const glm::vec3 at = s.item.position + p.offset;
            if (shower && !shelters.empty() && sheltered(at, shelters)) continue;
            const float glow = shower ? 0.0f : 1.0f;
            out.push_back({at - p.velocity * streak, tail, glow});
            out.push_back({at, head, glow});
        }
    }
}

void cullLines(std::vector<ParticleVertex>& lines, const ViewFrustum& frustum) {
    size_t kept = 0;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const glm::vec3 a = lines[i].position, b = lines[i + 1].position;
        if (!frustum.intersectsSphere(0.5f * (a + b), 0.5f * glm::distance(a, b))) continue;
        lines[kept++] = lines[i];
        lines[kept++] = lines[i + 1];
    }
    lines.resize(kept);
}

size_t ParticleField::liveCount(const void* key) const {
    for (const State& s : states_)
        if (s.item.key == key)
            return static_cast<size_t>(std::count_if(s.slots.begin(), s.slots.end(),
                                                     [](const Particle& p) { return p.life > 0.0f; }));
    return 0;
}

std::vector<glm::vec3> ParticleField::offsets(const void* key) const {
    std::vector<glm::vec3> out;
    for (const State& s : states_)
        if (s.item.key == key)
            for (const Particle& p : s.slots)
                if (p.life > 0.0f) out.push_back(p.offset);
    return out;
}

}  // namespace eng
