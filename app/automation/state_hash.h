#pragma once
// A 64-bit digest of everything a run has simulated, for comparing a run with a stored value:
// the determinism tests and the replays' once-a-second checks. Floats enter by their exact
// bit patterns, so a change in the last bit of any position, rotation or velocity changes the
// digest; nothing is rounded.
//
// What goes in, in a fixed order (scene order of the objects, declared order of the fields):
//   - the clock: frame count, scaled and unscaled time (ticks), the time scale;
//   - the active scene's name and build index;
//   - every object, active or not, depth first: name, tag, activeSelf, local position,
//     rotation and scale, and for those active in hierarchy the world position and rotation;
//   - every component on it: type, enabled, started; for a rigid body whether it is in the
//     world and its linear and angular velocity; then every reflected field (numbers by
//     their bits, strings, references by the path of what they name, assets by name);
//   - the preferences (coins, progress) and the hand-over statics.
// `hashSceneState` leaves out what a run brings with it from before its scene was loaded (the
// frame count and times since the process began, the persistent objects), so two runs that
// reached the same scene by different ways compare by the scene alone.
// `hashRigidBodies` digests the rigid bodies alone (world pose and velocities): sampled along
// a run it tells whether the physics drifted, even when the run ends with the truck put at a
// fixed pose.

#include "engine/core/core.h"
#include "engine/core/statics.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <cstring>
#include <string>

namespace app {

/// FNV-1a, 64 bits, fed with raw bytes.
class StateHasher {
public:
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= kPrime;
        }
    }
    void u64(std::uint64_t v) { bytes(&v, sizeof v); }
    void i64(std::int64_t v) { bytes(&v, sizeof v); }
    void flag(bool b) { u64(b ? 1u : 0u); }
    void f32(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    void vec2(const glm::vec2& v) {
        f32(v.x);
        f32(v.y);
    }
    void vec3(const glm::vec3& v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    void vec4(const glm::vec4& v) {
        vec3(glm::vec3(v));
        f32(v.w);
    }
    void quat(const glm::quat& q) {
        f32(q.w);
        f32(q.x);
        f32(q.y);
        f32(q.z);
    }
    /// Length first, so that "ab" + "c" and "a" + "bc" differ.
    void text(const std::string& s) {
        u64(s.size());
        bytes(s.data(), s.size());
    }

    std::uint64_t value() const { return value_; }

private:
    static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t value_ = kOffsetBasis;
};

/// The digest of a level's state, with what went into it.
struct LevelStateHash {
    std::uint64_t value = 0;
    int objectCount = 0;  ///< objects, active or not
    int bodyCount = 0;    ///< rigid bodies among their components
};

namespace state_hash_detail {

inline void hashReference(StateHasher& h, const eng::RefBase& ref) {
    eng::Object* target = ref.raw();
    if (!target) {
        h.text("<null>");
        return;
    }
    if (auto* o = dynamic_cast<eng::GameObject*>(target)) {
        h.text(o->path());
    } else if (auto* c = dynamic_cast<eng::Component*>(target)) {
        h.text(c->gameObject().path());
        h.text(c->typeName());
    } else if (auto* a = dynamic_cast<eng::Asset*>(target)) {
        h.text(a->assetName());
    } else {
        h.text("<object>");
    }
}

inline void hashFields(StateHasher& h, eng::Component& c) {
    const eng::Fields fields = eng::reflectFields(c);
    for (const eng::FieldInfo& f : fields.fields()) {
        h.text(f.name);
        const size_t n = f.size();
        h.u64(n);
        for (size_t i = 0; i < n; ++i) {
            void* at = f.at(i);
            switch (f.kind) {
                case eng::FieldKind::Bool: h.flag(*static_cast<bool*>(at)); break;
                case eng::FieldKind::Int: h.i64(*static_cast<int*>(at)); break;
                case eng::FieldKind::Float: h.f32(*static_cast<float*>(at)); break;
                case eng::FieldKind::String: h.text(*static_cast<std::string*>(at)); break;
                case eng::FieldKind::Vec2: h.vec2(*static_cast<glm::vec2*>(at)); break;
                case eng::FieldKind::Vec3: h.vec3(*static_cast<glm::vec3*>(at)); break;
                case eng::FieldKind::Color: h.vec4(*static_cast<glm::vec4*>(at)); break;
                case eng::FieldKind::Object:
                case eng::FieldKind::Component:
                case eng::FieldKind::Asset: hashReference(h, *static_cast<eng::RefBase*>(at)); break;
            }
        }
    }
}

inline void hashObject(StateHasher& state, LevelStateHash& out, const eng::GameObject& o) {
    ++out.objectCount;
    state.text(o.name());
    state.text(o.tag());
    state.flag(o.activeSelf());
    const eng::Transform& t = o.transform();
    state.vec3(t.localPosition());
    state.quat(t.localRotation());
    state.vec3(t.localScale());
    const bool active = o.activeInHierarchy();
    state.flag(active);
    if (active) {
        state.vec3(t.position());
        state.quat(t.rotation());
    }
    for (const auto& component : o.allComponents()) {
        eng::Component& c = *component;
        if (c.isDestroyed()) continue;
        state.text(c.typeName());
        state.flag(c.enabled());
        state.flag(c.hasStarted());
        if (auto* rb = dynamic_cast<eng::Rigidbody*>(&c)) {
            state.flag(rb->inWorld());
            state.vec3(rb->velocity());
            state.vec3(rb->angularVelocity());
            ++out.bodyCount;
        }
        hashFields(state, c);
    }
    // The child count comes first, so that moving an object up or down the tree changes the digest.
    state.u64(o.childCount());
    o.forEachChild([&](const eng::GameObject& child) { hashObject(state, out, child); });
}

}  // namespace state_hash_detail

namespace state_hash_detail {

/// With `zeroIsMissing`, keys holding 0 are left out: the game reads a missing key as 0, so
/// the two are the same state to it.
inline void hashPrefsAndStatics(StateHasher& state, const eng::PreferencesStore* prefs,
                                bool zeroIsMissing = false) {
    if (prefs)
        for (const auto& [key, value] : prefs->all()) {
            if (zeroIsMissing && value == 0) continue;
            state.text(key);
            state.i64(value);
        }
    for (const std::string& name : eng::Statics::names()) {
        state.text(name);
        state.text(eng::Statics::get(name).value_or("<unset>"));
    }
}

}  // namespace state_hash_detail

/// Digests the loaded scenes, the clock, `prefs` (may be null) and the hand-over statics.
inline LevelStateHash hashLevelState(eng::Engine& engine, const eng::PreferencesStore* prefs) {
    StateHasher state;
    LevelStateHash out;
    state.i64(engine.frameCount());
    state.i64(engine.timeTicks());
    state.i64(engine.unscaledTimeTicks());
    state.f32(engine.timeScale());
    const eng::Scene* scene = engine.activeScene();
    state.text(scene ? scene->name : "");
    state.i64(scene ? scene->buildIndex : -1);
    const auto roots = engine.roots();
    state.u64(roots.size());
    for (const eng::GameObject* root : roots) state_hash_detail::hashObject(state, out, *root);
    state_hash_detail::hashPrefsAndStatics(state, prefs);
    out.value = state.value();
    return out;
}

/// Digests the active scene alone: its objects, this frame's scaled time and time scale,
/// `prefs` (may be null; keys holding 0 count as missing) and the hand-over statics; not the persistent
/// objects, nor the frame count and times since the process began.
inline LevelStateHash hashSceneState(eng::Engine& engine, const eng::PreferencesStore* prefs) {
    StateHasher state;
    LevelStateHash out;
    state.i64(engine.deltaTicks());
    state.f32(engine.timeScale());
    const eng::Scene* scene = engine.activeScene();
    state.text(scene ? scene->name : "");
    if (scene) {
        state.u64(scene->roots.size());
        for (const auto& root : scene->roots)
            if (root && !root->isDestroyed()) state_hash_detail::hashObject(state, out, *root);
    }
    state_hash_detail::hashPrefsAndStatics(state, prefs, true);
    out.value = state.value();
    return out;
}

/// Digests every rigid body of the loaded scenes, in scene order: its object's path, whether
/// it is in the world and kinematic, its world position and rotation, its linear and angular
/// velocity.
inline std::uint64_t hashRigidBodies(eng::Engine& engine) {
    StateHasher h;
    for (eng::Component* c : engine.allComponents(true))
        if (auto* rb = dynamic_cast<eng::Rigidbody*>(c)) {
            const eng::GameObject& o = rb->gameObject();
            h.text(o.path());
            h.flag(rb->inWorld());
            h.flag(rb->isKinematic);
            h.vec3(o.transform().position());
            h.quat(o.transform().rotation());
            h.vec3(rb->velocity());
            h.vec3(rb->angularVelocity());
        }
    return h.value();
}

}  // namespace app
