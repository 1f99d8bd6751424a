/*
 * Computes the geometry that level files are laid out from: route, length, bounds, ground and
 * headings. Most functions start from routeOf, which joins approach and haul into one polyline.
 * Points are (x, z), so a vec2's y is z here. The approach must not be empty, because its last
 * point is read unchecked.
 */
#include "tools/levelgen/course.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace levelgen {

glm::vec3 regionOrigin(int level) { return {static_cast<float>(level - 1) * kRegionSpacing, 0.0f, 0.0f}; }

std::vector<glm::vec2> routeOf(const Course& c) {
    std::vector<glm::vec2> r = c.approach;
    r.insert(r.end(), c.haul.begin(), c.haul.end());
    return r;
}

float courseLength(const Course& c) {
    const auto r = routeOf(c);
    float total = 0.0f;
    for (size_t i = 1; i < r.size(); ++i) total += glm::length(r[i] - r[i - 1]);
    return total;
}

glm::vec2 bayOf(const Course& c) { return c.approach.back(); }

glm::vec2 dropOf(const Course& c) { return c.haul.empty() ? c.approach.back() : c.haul.back(); }

glm::vec4 boundsOf(const Course& c) {
    // The corners start inverted, so the first point replaces all four values.
    glm::vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
    for (const glm::vec2 p : routeOf(c)) {
        b.x = std::min(b.x, p.x);
        b.y = std::min(b.y, p.y);
        b.z = std::max(b.z, p.x);
        b.w = std::max(b.w, p.y);
    }
    return b;
}

glm::vec4 groundOf(const Course& c) {
    return boundsOf(c) + glm::vec4(-kGroundMargin, -kGroundMargin, kGroundMargin, kGroundMargin);
}

glm::vec2 forwardOfYaw(float yawDegrees) {
    const float r = glm::radians(yawDegrees);
    return {std::sin(r), std::cos(r)};
}

// The arguments are (x, z), the reverse of forwardOfYaw: (1, 0) gives 90 and (0, -1) gives 180.
float yawOf(glm::vec2 d) { return glm::degrees(std::atan2(d.x, d.y)); }

const Course& courseOf(const std::vector<Course>& all, int level) {
    if (level < 1 || static_cast<size_t>(level) > all.size())
        throw std::out_of_range("no course for level " + std::to_string(level));
    return all[static_cast<size_t>(level - 1)];
}

}  // namespace levelgen
