/*
 * Turns keyframes into poses. A clip maps elapsed seconds to its own time, samples each channel
 * that has keys at that time, and writes the results to the transforms found under a root object.
 * Sampling rests on one search for the two surrounding keys, which requires a non-empty list
 * sorted by time. Nothing is remembered between calls, so a pose depends only on the clip and the
 * time.
 */
#include "engine/anim/anim.h"
#include "engine/core/game_object.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

/// The pair of keys around `time` and how far between them it lies (0..1).
struct Span {
    const Keyframe* from;
    const Keyframe* to;
    float t;
};

Span spanAt(const std::vector<Keyframe>& keys, float time) {
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0.0f};
    if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0.0f};
    // Finds the first key strictly later than `time`; the returns above guarantee that it has a
    // predecessor. With keys at 0, 1 and 3, time 1.5 lies between 1 and 3 with t = 0.25. Where two
    // keys share a time, the later one in the list wins from that time on, which gives a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    const float gap = to.time - from.time;
    return {&from, &to, gap > 0.0f ? (time - from.time) / gap : 1.0f};
}

float lastKey(const std::vector<Keyframe>& keys) { return keys.empty() ? 0.0f : keys.back().time; }

}  // namespace

glm::vec3 sampleChannel(const std::vector<Keyframe>& keys, float time) {
    const Span s = spanAt(keys, time);
    return glm::mix(s.from->value, s.to->value, s.t);
}

glm::quat sampleRotation(const std::vector<Keyframe>& keys, float time) {
    const Span s = spanAt(keys, time);
    return glm::slerp(eulerDegreesToQuat(s.from->value), eulerDegreesToQuat(s.to->value), s.t);
}

float AnimationClip::length() const {
    float length = 0.0f;
    for (const AnimationTrack& track : tracks)
        length = std::max({length, lastKey(track.position), lastKey(track.rotation), lastKey(track.scale)});
    return length;
}

float AnimationClip::localTime(float seconds) const {
    const float len = length();
    // With a length of 2, 5 seconds map to 1 and exactly 2 maps back to 0. The length check avoids
    // fmod by zero.
    if (wrap == Wrap::Loop && len > 0.0f) return std::fmod(std::max(seconds, 0.0f), len);
    return std::clamp(seconds, 0.0f, len);
}

void AnimationClip::apply(GameObject& root, float seconds) const {
    const float t = localTime(seconds);
    for (const AnimationTrack& track : tracks) {
        GameObject* target = track.path.empty() ? &root : root.find(track.path);
        if (!target) continue;
        Transform& transform = target->transform();
        if (!track.position.empty()) transform.setLocalPosition(sampleChannel(track.position, t));
        if (!track.rotation.empty()) transform.setLocalRotation(sampleRotation(track.rotation, t));
        if (!track.scale.empty()) transform.setLocalScale(sampleChannel(track.scale, t));
    }
}

}  // namespace eng
