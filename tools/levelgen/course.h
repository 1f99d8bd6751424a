#pragma once
// A level's course: the polyline the player drives, and the pieces placed along it, in its
// region's local frame (x right, z ahead; metres). Read from content/levels/courses.json
// (course_file.h); every level file is laid out from these values.

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace levelgen {

/// The traffic truck of a level with a "Run" stage: it waits at `from` and, when the stage
/// starts, drives to `to` in `seconds`.
struct TrafficRun {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    double seconds = 10.0;
};

/// The level objects placed along a course ("objects" in courses.json). Pieces on the road
/// (spikes, coins, barriers, gates) stand on a leg of the route and face along it; pieces
/// beside it (water, crash blocks, fans, conveyors, signs) stand clear of the road, so the
/// built-in driver never meets them.
struct LevelObjectsPlan {
    /// Metres before the end of the route where a finish line crosses the road. On a level
    /// with a bay it is revealed together with the drop point, so it never skips the story.
    std::optional<float> finish;
    std::vector<glm::vec2> water;
    std::vector<glm::vec2> crash;
    std::vector<glm::vec2> spikes;
    std::vector<glm::vec2> coins;
    std::vector<glm::vec2> barriers;
    std::vector<glm::vec2> gates;
    std::vector<glm::vec2> fans;
    std::vector<glm::vec2> conveyors;
    std::vector<glm::vec2> signs;
    /// The line the typewriter writes at the start of the level.
    std::string briefing;
    /// Mode 2's own line where its level asks something else (mode 2 begins level 2 without
    /// a trailer); empty: the same line as mode 1.
    std::string briefingTwo;
};

/// One level's course. Level n of both modes uses the same course.
struct Course {
    int level = 0;
    /// From the start (first point) to the parking bay (last point), or, on a level without a
    /// bay, to the drop point.
    std::vector<glm::vec2> approach;
    /// The approach ends at a parking bay where the trailer is hooked up; false on the levels
    /// that end at a drop point without hooking anything up.
    bool hasBay = false;
    /// Heading of the bay pose in degrees about the vertical axis (0: +z).
    float bayYaw = 0.0f;
    /// From the bay onwards; the last point is the drop point. Empty when the level ends at
    /// its bay.
    std::vector<glm::vec2> haul;
    /// Centre of the storm volume ("Thunder"), if the level has one.
    std::optional<glm::vec2> thunderZone;
    /// Centre of the traffic volume ("Run"), if the level has one.
    std::optional<glm::vec2> runZone;
    /// The traffic truck of the level's "Run" stage, if it has one.
    std::optional<TrafficRun> traffic;
    LevelObjectsPlan objects;
};

/// Distance between the origins of neighbouring levels' regions along x (metres).
inline constexpr float kRegionSpacing = 1000.0f;
inline constexpr float kRoadWidth = 10.0f;
/// The parking bay's painted footprint, across the road and along it (metres); its trigger
/// covers the same ground, up to `kBayTriggerHeight`.
inline constexpr glm::vec2 kBaySize{12.0f, 10.0f};
inline constexpr float kBayTriggerHeight = 5.0f;
/// Ground beyond the course's bounding box on every side (metres).
inline constexpr float kGroundMargin = 40.0f;
inline constexpr float kTruckLength = 8.0f;
/// How far the middle of a piece beside the road stands from the route at least (metres):
/// the water pool and crash block reach 8 m and 1.5 m from their middle, the road 5 m and
/// a truck that strays a little from it 2 m more.
inline constexpr float kWaterClearance = 16.0f;
inline constexpr float kCrashClearance = 9.0f;
inline constexpr float kSceneryClearance = 9.0f;
inline constexpr float kSignClearance = 7.5f;
inline constexpr float kTrailerLength = 12.0f;

/// Level n of both modes lies at x = (n − 1) · 1000 m.
glm::vec3 regionOrigin(int level);

/// Every point of the course in order: start, approach, bay, haul, drop point.
std::vector<glm::vec2> routeOf(const Course& c);
/// Length of the route in metres.
float courseLength(const Course& c);
glm::vec2 bayOf(const Course& c);
glm::vec2 dropOf(const Course& c);
/// Bounding box of the route: min x, min z, max x, max z.
glm::vec4 boundsOf(const Course& c);
/// The level's ground: the route's bounding box grown by kGroundMargin on every side (min x,
/// min z, max x, max z).
glm::vec4 groundOf(const Course& c);

/// Unit direction on the ground of a heading in degrees (0: +z, 90: +x).
glm::vec2 forwardOfYaw(float yawDegrees);
/// Heading in degrees of a direction on the ground.
float yawOf(glm::vec2 d);

/// Where a point lies relative to the route: the distance to the nearest leg (metres) and
/// that leg's unit direction.
struct NearestLeg {
    float distance = 0.0f;
    glm::vec2 direction{0.0f, 1.0f};
};
NearestLeg nearestLeg(const std::vector<glm::vec2>& route, glm::vec2 p);
/// The point `metres` before the end of the route, and the direction of travel there.
std::pair<glm::vec2, glm::vec2> pointBeforeEnd(const std::vector<glm::vec2>& route, float metres);

/// The course of level `level` (1-based) in a list ordered by level.
const Course& courseOf(const std::vector<Course>& all, int level);

}  // namespace levelgen
