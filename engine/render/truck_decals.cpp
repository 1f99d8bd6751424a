#include "engine/render/truck_decals.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kRepeats = 8.0f;  // half-metre bands on a 4 m tile

// Each painter gets (x, y) within one repeat, both in [0, 1).

// Two sweeping stripes, white over gold, on white.
glm::vec3 sweep(float x, float y) {
    const float wave = 0.5f + 0.18f * std::sin(kTau * x);
    const float d = std::abs(y - wave);
    if (d < 0.07f) return {0.98f, 0.98f, 0.98f};
    if (d < 0.13f) return {0.95f, 0.72f, 0.15f};
    return {0.85f, 0.1f, 0.08f};
}

// Silver chevrons pointing forward on dark blue.
glm::vec3 chevrons(float x, float y) {
    const float along = std::fmod(x + std::abs(y - 0.5f) + 1.0f, 0.5f);
    return along < 0.18f ? glm::vec3(0.85f, 0.87f, 0.9f) : glm::vec3(0.05f, 0.12f, 0.4f);
}

// Flames licking up from the bottom, red into orange, on yellow.
glm::vec3 flames(float x, float y) {
    const float tongue =
        0.35f + 0.3f * std::abs(std::sin(kTau * x * 1.5f)) + 0.08f * std::sin(kTau * x * 5.0f);
    if (y > tongue) return {0.95f, 0.75f, 0.1f};
    return y < tongue * 0.6f ? glm::vec3(0.8f, 0.1f, 0.05f) : glm::vec3(0.95f, 0.42f, 0.05f);
}

// A band of orange and white checks between two orange lines, on black.
glm::vec3 checks(float x, float y) {
    if (std::abs(y - 0.2f) < 0.04f || std::abs(y - 0.8f) < 0.04f) return {0.95f, 0.45f, 0.05f};
    if (y > 0.3f && y < 0.7f) {
        const int cx = static_cast<int>(x * 4.0f), cy = static_cast<int>((y - 0.3f) * 5.0f);
        return (cx + cy) % 2 ? glm::vec3(0.95f, 0.45f, 0.05f) : glm::vec3(0.95f);
    }
    return {0.1f, 0.1f, 0.11f};
}

}  // namespace

bool paintTruckDecal(const std::string& name, float u, float v, glm::vec3& colour) {
    const float x = std::fmod(u * kRepeats, 1.0f);
    // Texture rows run from the top; the bands read upward.
    const float y = 1.0f - std::fmod(v * kRepeats, 1.0f);
    if (name == "truck_design_1")
        colour = sweep(x, y);
    else if (name == "truck_design_2")
        colour = chevrons(x, y);
    else if (name == "truck_design_3")
        colour = flames(x, y);
    else if (name == "truck_design_4")
        colour = checks(x, y);
    else
        return false;
    return true;
}

const std::vector<std::string>& truckDecalNames() {
    static const std::vector<std::string> names{"truck_design_1", "truck_design_2", "truck_design_3",
                                                "truck_design_4"};
    return names;
}

}  // namespace eng
