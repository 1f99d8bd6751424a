/*
 * Adds up the distance driven each frame and derives position, heading and a log line from it.
 */
#include "app/demo_drive.h"

#include <cmath>

void DemoDrive::Update() {
    distance_ += speed * eng::Time::deltaTime();
    // Arc length over radius gives radians: 40 m at radius 40 is 1 radian.
    const float angle = radius > 0 ? distance_ / radius : 0.0f;
    transform().setPosition({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
    transform().setEulerAngles({0.0f, -glm::degrees(angle), 0.0f});
    const int second = static_cast<int>(eng::Time::time());
    if (second > lastReported_) {
        lastReported_ = second;
        const glm::vec3 p = transform().position();
        eng::log("Demo drive: {} s, {:.0f} m driven, truck at ({:.1f}, {:.1f})", second, distance_, p.x, p.z);
    }
}
