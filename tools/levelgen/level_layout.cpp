#include "tools/levelgen/level_layout.h"

#include <fmt/format.h>

namespace levelgen {

ModeStyle styleOf(int mode) {
    if (mode == 1) return {"level_grass", "level_road", false};
    return {"level_concrete", "level_yard_lane", true};
}

std::string levelName(int level) { return fmt::format("Level{:02}", level); }

Obj levelObject(const Course& c, int mode) {
    const ModeStyle style = styleOf(mode);
    Obj level(levelName(c.level));
    level.inactive().pos(regionOrigin(c.level));
    placeStart(level, c);
    placeGround(level, c, style);
    placeRoad(level, c, style);
    if (c.hasBay)
        placeParking(level, c);
    else
        placeDropPoint(level, c);
    placeThunderZone(level, c);
    placeRunZone(level, c);
    if (style.walledYard) placeYard(level, c);
    placeLevelObjects(level, c);
    placeRoute(level, c, mode);
    return level;
}

void placeStart(Obj& level, const Course& c) {
    const auto route = routeOf(c);
    const float startYaw = yawOf(route[1] - route[0]);
    level.child(Obj("Start").pos({route[0].x, 0.1f, route[0].y}).rot({0, startYaw, 0}));
}

void placeGround(Obj& level, const Course& c, const ModeStyle& style) {
    // One static box under the whole course.
    const glm::vec4 b = boundsOf(c);
    const glm::vec2 size(b.z - b.x + 2 * kGroundMargin, b.w - b.y + 2 * kGroundMargin);
    const glm::vec2 mid((b.x + b.z) * 0.5f, (b.y + b.w) * 0.5f);
    Obj ground("Ground");
    ground.pos({mid.x, 0, mid.y}).comp(box({size.x, 1.0f, size.y}, {0, -0.5f, 0}));
    ground.child(Obj("Surface")
                     .pos({0, -0.05f, 0})
                     .scale({size.x, 0.1f, size.y})
                     .comp(renderer(style.groundMaterial)));
    level.child(ground);
}

void placeRoad(Obj& level, const Course& c, const ModeStyle& style) {
    const auto route = routeOf(c);
    Obj road("Road");
    for (size_t i = 1; i < route.size(); ++i)
        road.child(
            strip(fmt::format("Segment{:02}", i), route[i - 1], route[i], kRoadWidth, style.roadMaterial));
    level.child(road);
}

void placeParking(Obj& level, const Course& c) {
    const glm::vec2 bay = bayOf(c);
    const size_t n = c.approach.size();
    const glm::vec2 in = glm::normalize(c.approach[n - 1] - c.approach[n - 2]);
    Obj parking("Parking");
    parking.tag("Parking").pos({bay.x, 0, bay.y}).rot({0, yawOf(in), 0});
    parking.comp(box({12.0f, 5.0f, 10.0f}, {0, 2.5f, 0}, true));
    // The bay pose, in world terms: the bay point, facing the bay heading.
    parking.child(Obj("BayPose").pos({0, 0.1f, 0}).rot({0, c.bayYaw - yawOf(in), 0}));
    parking.child(strip("Marking", {-6, 0}, {6, 0}, 12.0f, "level_bay_marking", 0.03f).j);
    level.child(parking);
}

void placeDropPoint(Obj& level, const Course& c) {
    const glm::vec2 d = dropOf(c);
    level.child(placed(prefab("prefabs/gameplay/drop_point.json", "DropPoint"), {d.x, 0, d.y}));
}

void placeThunderZone(Obj& level, const Course& c) {
    if (!c.thunderZone) return;
    const glm::vec2 p = *c.thunderZone;
    level.child(placed(prefab("prefabs/gameplay/thunder_zone.json", "ThunderZone"), {p.x, 0, p.y}));
}

void placeRunZone(Obj& level, const Course& c) {
    if (!c.runZone) return;
    const glm::vec2 p = *c.runZone;
    level.child(placed(prefab("prefabs/gameplay/run_zone.json", "RunZone"), {p.x, 0, p.y}));
}

void placeYard(Obj& level, const Course& c) {
    // Walls are cut back at the corners so they never cross the next leg; hurdles alternate
    // between the road's two edges.
    constexpr float wallOffset = 14.0f;
    constexpr float hurdleOffset = 7.5f;
    constexpr float hurdleSpacing = 45.0f;
    const auto route = routeOf(c);
    Obj walls("Walls");
    Obj hurdles("Hurdles");
    int hurdleCount = 0;
    for (size_t i = 1; i < route.size(); ++i) {
        const glm::vec2 a = route[i - 1], e = route[i];
        const glm::vec2 dir = glm::normalize(e - a);
        const glm::vec2 side(dir.y, -dir.x);
        const float len = glm::length(e - a);
        const float trimA = i == 1 ? -wallOffset : wallOffset + 2.0f;
        const float trimB = i + 1 == route.size() ? -wallOffset : wallOffset + 2.0f;
        if (len - trimA - trimB > 4.0f) {
            for (float s : {-1.0f, 1.0f}) {
                const glm::vec2 wa = a + dir * trimA + side * (s * wallOffset);
                const glm::vec2 wb = e - dir * trimB + side * (s * wallOffset);
                Obj wall =
                    strip(fmt::format("Wall{:02}{}", i, s < 0 ? "L" : "R"), wa, wb, 0.6f, "level_wall", 2.0f);
                wall.j["scale"][1] = 4.0f;
                wall.comp(box({1.0f, 1.0f, 1.0f}));
                walls.child(wall);
            }
        }
        for (float s = hurdleSpacing * 0.5f; s < len - 10.0f; s += hurdleSpacing) {
            const float sideSign = (hurdleCount % 2 == 0) ? 1.0f : -1.0f;
            const glm::vec2 p = a + dir * s + side * (sideSign * hurdleOffset);
            hurdles.child(
                placed(prefab("prefabs/gameplay/hurdle.json", fmt::format("Hurdle{:02}", hurdleCount)),
                       {p.x, 0, p.y}, yawOf(dir)));
            ++hurdleCount;
        }
    }
    level.child(walls);
    level.child(hurdles);
}

void placeLevelObjects(Obj& level, const Course&) { level.child(Obj("LevelObjects")); }

void placeRoute(Obj& level, const Course& c, int mode) {
    Obj route("Route");
    const auto points = routeOf(c);
    json waypoints = json::array();
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string name = fmt::format("P{:02}", i);
        route.child(Obj(name).pos({points[i].x, 0, points[i].y}));
        waypoints.push_back(fmt::format("/Levels/Mode{}/{}/Route/{}", mode, levelName(c.level), name));
    }
    json follower = component("RouteFollower", {{"vehicle", "/PlayerTruck"}, {"waypoints", waypoints}});
    follower["enabled"] = false;
    route.comp(follower);
    level.child(route);
}

}  // namespace levelgen
