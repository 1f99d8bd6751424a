#include "platform/vehicle/route_follower.h"

#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace {

// Deceleration the driver plans with when slowing for a turn or the end (m/s²).
constexpr float kPlannedBraking = 1.2f;
// Speed (m/s) below which the truck counts as stopped.
constexpr float kStoppedSpeed = 0.5f;
// Hauling a trailer: the share of the corner speed it takes turns at, and how far (metres,
// at a right angle) it swings the cab out of a corner so the trailer, which runs inside the
// cab's path, clears the inner edge.
constexpr float kHaulCornerShare = 0.75f;
constexpr float kHaulCornerWidening = 1.0f;

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

/// Turn between two legs of the route, 0 (straight on) to 1 (right angle or sharper).
float sharpness(const glm::vec2& a, const glm::vec2& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-3f || lb < 1e-3f) return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos gives NaN. A 45 degree turn yields
    // 0.5.
    const float cosAngle = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::min(std::acos(cosAngle) / (0.5f * 3.14159265f), 1.0f);
}

/// Moves each corner of the route out of its turn by `widening` metres at a right angle
/// (less for gentler turns): the swept path of a rig whose trailer runs inside the cab.
void widenCorners(std::vector<glm::vec3>& route, const glm::vec3& start, float widening) {
    const std::vector<glm::vec3> original = route;
    for (size_t i = 0; i + 1 < original.size(); ++i) {
        const glm::vec2 p = flat(original[i]);
        const glm::vec2 in = p - flat(i == 0 ? start : original[i - 1]);
        const glm::vec2 out = flat(original[i + 1]) - p;
        if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) continue;
        const glm::vec2 outside = glm::normalize(in) - glm::normalize(out);
        if (glm::length(outside) < 1e-3f) continue;
        const glm::vec2 shift = glm::normalize(outside) * (widening * sharpness(in, out));
        route[i] += glm::vec3(shift.x, 0.0f, shift.y);
    }
}

}  // namespace

void RouteFollower::reflect(eng::Fields& f) {
    f.field("vehicle", vehicle)
        .field("waypoints", waypoints)
        .field("cruiseSpeed", cruiseSpeed)
        .field("cornerSpeed", cornerSpeed)
        .field("arrivalRadius", arrivalRadius)
        .field("lookAhead", lookAhead);
}

void RouteFollower::restart() {
    next_ = 0;
    arrived_ = false;
    // The start point is taken afresh in the next step, from wherever the truck is then.
    hasStart_ = false;
}

VehicleController* RouteFollower::truck() {
    if (VehicleController* vc = vehicle.get()) return vc;
    return getComponent<VehicleController>();
}

void RouteFollower::OnDisable() {
    if (VehicleController* vc = truck()) vc->clearInput();
}

// Unset waypoints are skipped, so next_ counts within the remaining ones rather than within the
// field's list.
bool RouteFollower::collectRoute(std::vector<glm::vec3>& points) const {
    points.clear();
    for (const auto& w : waypoints)
        if (const eng::GameObject* o = w.get()) points.push_back(o->transform().position());
    return !points.empty();
}

void RouteFollower::FixedUpdate() {
    VehicleController* vc = truck();
    std::vector<glm::vec3> route;
    if (!vc || !collectRoute(route)) return;
    const eng::Transform& t = vc->transform();
    const glm::vec2 pos = flat(t.position());
    if (!hasStart_) {
        start_ = t.position();
        hasStart_ = true;
    }
    const float speed = vc->speed();
    const size_t last = route.size() - 1;
    const bool hauling = vc->trailer() != nullptr;
    if (hauling) widenCorners(route, start_, kHaulCornerWidening);
    next_ = std::min(next_, last);

    // Move on once the truck is past a waypoint: near it, or beyond it along its leg.
    while (next_ < last) {
        const glm::vec2 from = flat(next_ == 0 ? start_ : route[next_ - 1]);
        const glm::vec2 to = flat(route[next_]);
        const glm::vec2 leg = to - from;
        const float along = glm::dot(pos - from, leg) / std::max(glm::dot(leg, leg), 1e-6f);
        if (glm::length(to - pos) > arrivalRadius && along < 1.0f) break;
        ++next_;
    }

    const float toEnd = glm::length(flat(route[last]) - pos);
    if (toEnd <= arrivalRadius && std::abs(speed) < kStoppedSpeed) arrived_ = true;
    if (arrived_) {
        vc->setInput(0.0f, 1.0f, 0.0f);
        return;
    }

    // Aim at the point `lookAhead` metres along the route from the truck's place on its leg.
    const glm::vec2 from = flat(next_ == 0 ? start_ : route[next_ - 1]);
    glm::vec2 aim = flat(route[next_]);
    {
        const glm::vec2 leg = aim - from;
        const float len2 = std::max(glm::dot(leg, leg), 1e-6f);
        const float along = std::clamp(glm::dot(pos - from, leg) / len2, 0.0f, 1.0f);
        glm::vec2 cursor = from + leg * along;
        float remaining = lookAhead;
        size_t i = next_;
        while (true) {
            const glm::vec2 target = flat(route[i]);
            const float d = glm::length(target - cursor);
            if (d >= remaining || i == last) {
                aim = d > 1e-4f ? cursor + (target - cursor) * std::min(remaining / d, 1.0f) : target;
                break;
            }
            remaining -= d;
            cursor = target;
            ++i;
        }
    }
    const glm::vec3 local = glm::inverse(t.rotation()) * glm::vec3(aim.x - pos.x, 0.0f, aim.y - pos.y);
    const float bearing = std::atan2(local.x, local.z);
    const float lock = glm::radians(std::max(vc->maxSteerAngle, 1.0f));
    const float steer = std::clamp(bearing / lock, -1.0f, 1.0f);

    // Speed: cruise, slower for the coming turn and for the end, and while steering hard.
    float target = cruiseSpeed / 3.6f;
    const float corner = cornerSpeed / 3.6f * (hauling ? kHaulCornerShare : 1.0f);
    if (next_ < last) {
        const glm::vec2 in = flat(route[next_]) - from;
        const glm::vec2 out = flat(route[next_ + 1]) - flat(route[next_]);
        const float turnSpeed = target + (corner - target) * sharpness(in, out);
        const float d = glm::length(flat(route[next_]) - pos);
        target = std::min(target, std::sqrt(turnSpeed * turnSpeed + 2.0f * kPlannedBraking * d));
    }
    const float endDistance = std::max(toEnd - arrivalRadius * 0.5f, 0.0f);
    target = std::min(target, std::sqrt(2.0f * kPlannedBraking * endDistance));
    target *= 1.0f - 0.5f * std::min(std::abs(bearing) / (0.5f * 3.14159265f), 1.0f);

    const float error = target - speed;
    const float throttle = std::clamp(error * 0.4f, 0.0f, 1.0f);
    const float brake = error < -0.5f ? std::clamp(-error * 0.25f, 0.0f, 1.0f) : 0.0f;
    vc->setInput(throttle, brake, steer);
}
