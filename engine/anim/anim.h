#pragma once
// Keyframed transform animation: clips that move, turn and scale an object and its
// children, controllers that name a set of clips as states, and the Animator component
// that plays one state at a time on scaled game time.
//
//   // content/assets/barrier_boom.json
//   {"states": [
//     {"name": "GateDown", "wrap": "Hold", "tracks": [{"path": "Boom", "rotation": [[0, 0, 0, 80], [1, 0, 0,
//     0]]}]},
//     {"name": "GateUp",   "wrap": "Hold", "tracks": [{"path": "Boom", "rotation": [[0, 0, 0, 0], [1, 0, 0,
//     80]]}]}]}
//
//   boom.getComponent<eng::Animator>()->play("GateUp");

#include "engine/core/component.h"
#include "engine/core/time.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// The value of one channel at `time` seconds from the start of its clip.
struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

/// The animated channels of one object. Every channel is optional: one without keys leaves
/// that part of the transform as it is. Keys are kept sorted by time.
struct AnimationTrack {
    /// Object the track moves, relative to the animator's object ("" is the object itself,
    /// "Arm" or "Body/Arm" a descendant).
    std::string path;
    /// Local position, metres.
    std::vector<Keyframe> position;
    /// Local rotation as Euler angles in degrees; blended along the shorter arc, so keep
    /// neighbouring keys less than 180 degrees apart.
    std::vector<Keyframe> rotation;
    /// Local scale.
    std::vector<Keyframe> scale;
};

/// A keyframed animation. Between keys values blend linearly; before a channel's first key
/// its first value holds. After the clip's length a `Hold` clip keeps its last values and a
/// `Loop` clip starts over (a clip of length 0 holds).
struct AnimationClip {
    enum class Wrap { Hold, Loop };

    std::vector<AnimationTrack> tracks;
    Wrap wrap = Wrap::Hold;

    /// Time of the latest key over every track and channel, seconds.
    float length() const;
    /// Clip-local time that `seconds` since the start maps to (wrapped for a loop).
    float localTime(float seconds) const;
    /// Writes the pose at `seconds` since the start to the tracks' objects under `root`.
    /// A track whose path names no object is skipped.
    void apply(GameObject& root, float seconds) const;
};

/// Value of a position or scale channel at `time`, linear between keys. Needs one key.
glm::vec3 sampleChannel(const std::vector<Keyframe>& keys, float time);
/// Rotation at `time` between keys given in Euler degrees, blended along the shorter arc.
/// Needs one key.
glm::quat sampleRotation(const std::vector<Keyframe>& keys, float time);

/// One named state of a controller and the clip it plays.
struct AnimatorState {
    std::string name;
    AnimationClip clip;
};

/// The states an Animator can be in, loaded as an asset of type "AnimatorController" from
/// content/assets/<name>.json:
///   {"states": [{"name": N, "wrap": "Hold"|"Loop", "tracks": [{"path": P,
///     "position": [[t, x, y, z], ...], "rotation": [...], "scale": [...]}]}]}
/// "wrap" defaults to "Hold", "path" to "". The first state is the default state.
class AnimatorController final : public Asset {
public:
    static constexpr const char* kTypeName = "AnimatorController";

    std::vector<AnimatorState> states;

    /// The state named `name` (exact, case-sensitive), or null.
    const AnimatorState* find(const std::string& name) const;

    /// Reads a controller file; raises LoadError naming the file, the state and the key.
    static std::shared_ptr<Asset> load(const std::string& name, const std::filesystem::path& file);
};

/// Plays the states of its `controller` on its object. Fields, in order: `controller`
/// (an AnimatorController asset).
///
/// When it is first enabled it enters the controller's default state. `play(state)` enters
/// a state from its beginning (also the one already playing) and shows its first pose at
/// once; every frame after that the state's clip advances by the frame's scaled time, so
/// animation freezes with a time scale of 0. Re-enabling keeps the state it was in.
class Animator : public Component {
    ENG_COMPONENT(Animator)
public:
    Ref<AnimatorController> controller;

    /// Enters `state`. An unknown state, or a missing controller, is logged with the
    /// animator's object and changes nothing.
    void play(const std::string& state);
    /// Name of the playing state; empty before the first one.
    const std::string& currentState() const { return state_; }
    /// Scaled seconds since the current state was entered.
    float stateTime() const { return static_cast<float>(ticksToSeconds(elapsed_)); }
    /// Whether the controller has a state of that name.
    bool hasState(const std::string& state) const;

    void OnEnable() override;
    void Update() override;
    void reflect(Fields& f) override;

private:
    const AnimatorState* current() const;

    std::string state_;
    Ticks elapsed_ = 0;
};

/// Registers Animator with the component registry and "AnimatorController" with the assets.
void registerAnimComponents();

}  // namespace eng
