/*
 * Moves an object along a line of points by accumulated time. OnEnable rewinds the clock and
 * places the object; each Update adds the frame's ticks, turns them into a fraction and hands that
 * to place(), which finds the position by path length and then the heading.
 */
#include "game/level/cut_scene_motion.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMinStep = 1e-4f;  // metres: shorter segments give no heading
}

eng::GameObject& CutSceneMotion::moved() const { return target ? *target : gameObject(); }

float CutSceneMotion::progress() const {
    if (duration <= 0.0f) return 1.0f;
    return std::clamp(static_cast<float>(eng::ticksToSeconds(elapsed_)) / duration, 0.0f, 1.0f);
}

glm::vec3 CutSceneMotion::pointAt(float s) const {
    if (points.empty()) return moved().transform().localPosition();
    if (points.size() == 1) return points.front();
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
    float remaining = std::clamp(s, 0.0f, 1.0f) * total;
    for (size_t i = 1; i < points.size(); ++i) {
        const float len = glm::length(points[i] - points[i - 1]);
        // Points at 0, 4 and 10 m with s = 0.5 give 5 m to walk: the first segment uses up 4, and
        // the last 1 m of 6 mixes at 1/6. Testing len above 0 keeps duplicate points from causing
        // a division by zero.
        if (remaining <= len && len > 0.0f) return glm::mix(points[i - 1], points[i], remaining / len);
        remaining -= len;
    }
    return points.back();
}

void CutSceneMotion::place(float s) {
    eng::Transform& t = moved().transform();
    const glm::vec3 previous = t.localPosition();
    const glm::vec3 next = pointAt(s);
    t.setLocalPosition(next);
    if (!faceMotion || points.size() < 2) return;
    // Heading of the segment ahead (at the very start: of the first segment).
    const glm::vec3 ahead = s <= 0.0f ? pointAt(std::min(1.0f, 0.01f)) - next : next - previous;
    const glm::vec2 flat(ahead.x, ahead.z);
    // A purely vertical or tiny step has no usable heading, so the previous rotation stays.
    if (glm::length(flat) < kMinStep) return;
    const float yaw = glm::degrees(std::atan2(flat.x, flat.y));
    t.setLocalEulerAngles({0.0f, yaw, 0.0f});
}

void CutSceneMotion::OnEnable() {
    elapsed_ = 0;
    place(duration <= 0.0f ? 1.0f : 0.0f);
}

void CutSceneMotion::Update() {
    // With a duration of 0 the progress is 1 from the start; the elapsed_ test still lets one
    // update through before the motion rests.
    if (progress() >= 1.0f && elapsed_ > 0) return;
    elapsed_ += eng::Engine::current().deltaTicks();
    place(progress());
}

void CutSceneMotion::reflect(eng::Fields& f) {
    f.field("target", target);
    f.field("points", points);
    f.field("duration", duration);
    f.field("faceMotion", faceMotion);
}
