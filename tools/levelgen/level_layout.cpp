#include "tools/levelgen/level_layout.h"

#include "tools/levelgen/hall_layout.h"
#include "tools/levelgen/level_objects_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace levelgen {

ModeStyle styleOf(int mode) {
    if (mode == 1)
        return {"level_grass",
                "level_road",
                "level_road_corner",
                false,
                Barrier{2.0f, 0.6f, "level_guard_rail", "level_guard_rail_stripe"},
                "level_grass",
                "level_gravel",
                false};
    return {"level_concrete",
            "level_yard_lane",
            "level_yard_lane_corner",
            true,
            Barrier{4.0f, 0.6f, "level_wall", ""},
            "level_grass",
            "",
            true};
}

std::string levelName(int level) { return fmt::format("Level{:02}", level); }

Obj levelObject(const Course& c, int mode) {
    const ModeStyle style = styleOf(mode);
    Obj level(levelName(c.level));
    level.inactive().pos(regionOrigin(c.level));
    placeStart(level, c);
    placeGround(level, c, style);
    placeSurroundings(level, c, style);
    placeBarrier(level, c, style);
    if (style.indoors) placeHall(level, c, style.barrier.height);
    placeRoad(level, c, style);
    if (c.hasBay)
        placeParking(level, c);
    else
        placeDropPoint(level, c);
    placeGoalMarker(level, c);
    placeThunderZone(level, c);
    placeRunZone(level, c);
    if (style.walledYard) placeYard(level, c);
    placeLevelObjects(level, c, mode);
    placeRoute(level, c, mode);
    return level;
}

void placeStart(Obj& level, const Course& c) {
    const auto route = routeOf(c);
    // The truck's starting heading is that of the first leg, so the route needs at least two
    // points.
    const float startYaw = yawOf(route[1] - route[0]);
    level.child(Obj("Start").pos({route[0].x, 0.1f, route[0].y}).rot({0, startYaw, 0}));
}

void placeGround(Obj& level, const Course& c, const ModeStyle& style) {
    // One static box under the whole course.
    const glm::vec4 g = groundOf(c);
    // The ground's four numbers are the least x and z, then the greatest x and z. The collider is
    // 1 m thick and centred at -0.5, which puts its top at height 0, the level on which the other
    // pieces stand.
    const glm::vec2 size(g.z - g.x, g.w - g.y);
    const glm::vec2 mid((g.x + g.z) * 0.5f, (g.y + g.w) * 0.5f);
    Obj ground("Ground");
    ground.pos({mid.x, 0, mid.y}).comp(box({size.x, 1.0f, size.y}, {0, -0.5f, 0}));
    ground.child(Obj("Surface")
                     .pos({0, -0.05f, 0})
                     .scale({size.x, 0.1f, size.y})
                     .comp(renderer(style.groundMaterial)));
    level.child(ground);
}

void placeSurroundings(Obj& level, const Course& c, const ModeStyle& style) {
    // A flat slab a little below the ground, so it never shows through it. Across x it stays
    // within the region's own width, clear of the neighbouring levels; along z it runs on
    // beyond the course by the same reach.
    constexpr float reach = 0.45f * kRegionSpacing;
    // The slab is 0.9 of the region spacing wide, which leaves a gap of a tenth of the spacing to
    // the next level's slab. Centred at -0.17 and 0.1 thick, its top lies at -0.12, just under the
    // ground surface's lower face at -0.10.
    const glm::vec4 g = groundOf(c);
    const float back = g.y - reach, front = g.w + reach;
    level.child(Obj("Surroundings")
                    .pos({0, -0.17f, (back + front) * 0.5f})
                    .scale({2 * reach, 0.1f, front - back})
                    .comp(renderer(style.surroundingsMaterial)));
}

void placeBarrier(Obj& level, const Course& c, const ModeStyle& style) {
    // Four straight sides standing on the ground just inside its edge; the back and the front
    // run the full width, the left and the right fit between them, so the corners are closed.
    const Barrier& b = style.barrier;
    const glm::vec4 g = groundOf(c);
    const float t = b.thickness;
    const float width = g.z - g.x, depth = g.w - g.y;
    const glm::vec2 mid((g.x + g.z) * 0.5f, (g.y + g.w) * 0.5f);
    struct Side {
        const char* name;
        glm::vec2 centre;
        glm::vec2 size;  // along x, along z
    };
    // Each centre is moved inwards by half the thickness, so the outer face lies on the ground's
    // edge. With a thickness of 0.6 and a depth of 100, the left and right sides are 98.8 long.
    const Side sides[] = {
        {"Back", {mid.x, g.y + t * 0.5f}, {width, t}},
        {"Front", {mid.x, g.w - t * 0.5f}, {width, t}},
        {"Left", {g.x + t * 0.5f, mid.y}, {t, depth - 2 * t}},
        {"Right", {g.z - t * 0.5f, mid.y}, {t, depth - 2 * t}},
    };
    constexpr float bandHeight = 0.45f;
    // The band is taken out of the height, not added to it: a 2.0 m rail has a body of 1.55 m with
    // the band from there to 2.0 m. The collider covers the full height either way.
    const float bodyHeight = b.topBandMaterial.empty() ? b.height : b.height - bandHeight;
    Obj barrier("Barrier");
    for (const Side& s : sides) {
        Obj side(s.name);
        side.pos({s.centre.x, 0, s.centre.y})
            .comp(box({s.size.x, b.height, s.size.y}, {0, b.height * 0.5f, 0}));
        side.child(Obj("Body")
                       .pos({0, bodyHeight * 0.5f, 0})
                       .scale({s.size.x, bodyHeight, s.size.y})
                       .comp(renderer(b.material)));
        if (!b.topBandMaterial.empty())
            side.child(Obj("Band")
                           .pos({0, bodyHeight + bandHeight * 0.5f, 0})
                           .scale({s.size.x, bandHeight, s.size.y})
                           .comp(renderer(b.topBandMaterial)));
        barrier.child(side);
    }
    level.child(barrier);
}

namespace {

/// How a route turns at one of its points.
enum class Joint { End, Straight, RightAngle, Other };

Joint jointAt(const std::vector<glm::vec2>& route, size_t i) {
    if (i == 0 || i + 1 == route.size()) return Joint::End;
    const glm::vec2 in = glm::normalize(route[i] - route[i - 1]);
    const glm::vec2 out = glm::normalize(route[i + 1] - route[i]);
    const float turn = in.x * out.y - in.y * out.x;
    if (std::abs(turn) < 1e-3f && glm::dot(in, out) > 0.0f) return Joint::Straight;
    if (std::abs(glm::dot(in, out)) < 1e-3f) return Joint::RightAngle;
    return Joint::Other;
}

/// How far a strip `width` wide runs on past the route's point `i`: at the route's ends and at
/// a turn of no right angle half its width, the rounded look of a road's end; at a straight
/// joint not at all, so the next strip goes on without the two overlapping; at a right angle
/// half its width short, where the corner square begins.
float reachPast(const std::vector<glm::vec2>& route, size_t i, float width) {
    switch (jointAt(route, i)) {
        case Joint::Straight: return 0.0f;
        case Joint::RightAngle: return -0.5f * width;
        default: return 0.5f * width;
    }
}

/// One strip per leg of the route, each stopping where the next begins, and a square of
/// `cornerMaterial` at every right-angled turn, turned so its outer edges lie on the outside
/// of the turn (the painted outer corner of its pattern at its (+x, +z) corner).
void layStrips(Obj& road, const std::vector<glm::vec2>& route, const std::string& prefix, float width,
               const std::string& material, const std::string& cornerMaterial, float y) {
    for (size_t i = 1; i < route.size(); ++i) {
        const glm::vec2 dir = glm::normalize(route[i] - route[i - 1]);
        road.child(band(fmt::format("{}{:02}", prefix, i),
                        route[i - 1] - dir * reachPast(route, i - 1, width),
                        route[i] + dir * reachPast(route, i, width), width, material, y));
    }
    for (size_t i = 1; i + 1 < route.size(); ++i) {
        if (jointAt(route, i) != Joint::RightAngle) continue;
        const glm::vec2 in = glm::normalize(route[i] - route[i - 1]);
        const glm::vec2 out = glm::normalize(route[i + 1] - route[i]);
        road.child(Obj(fmt::format("{}Corner{:02}", prefix, i))
                       .pos({route[i].x, y, route[i].y})
                       .rot({0.0f, yawOf(in - out) - 45.0f, 0.0f})
                       .scale({width, 0.04f, width})
                       .comp(renderer(cornerMaterial)));
    }
}

}  // namespace

void placeRoad(Obj& level, const Course& c, const ModeStyle& style) {
    const auto route = routeOf(c);
    Obj road("Road");
    layStrips(road, route, "Segment", kRoadWidth, style.roadMaterial, style.roadCornerMaterial, 0.02f);
    // A gravel verge a metre and a half wide each side, just under the road's surface.
    constexpr float verge = 1.5f;
    if (!style.shoulderMaterial.empty())
        layStrips(road, route, "Shoulder", kRoadWidth + 2 * verge, style.shoulderMaterial,
                  style.shoulderMaterial, 0.005f);
    level.child(road);
}

void placeParking(Obj& level, const Course& c) {
    const glm::vec2 bay = bayOf(c);
    const size_t n = c.approach.size();
    const glm::vec2 in = glm::normalize(c.approach[n - 1] - c.approach[n - 2]);
    Obj parking("Parking");
    parking.tag("Parking").pos({bay.x, 0, bay.y}).rot({0, yawOf(in), 0});
    // The trigger and the painted bay share one footprint, so a truck is in the bay exactly
    // when it stands on the paint.
    parking.comp(box({kBaySize.x, kBayTriggerHeight, kBaySize.y}, {0, kBayTriggerHeight * 0.5f, 0}, true));
    // The bay pose, in world terms: the bay point, facing the bay heading.
    parking.child(Obj("BayPose").pos({0, 0.1f, 0}).rot({0, c.bayYaw - yawOf(in), 0}));
    parking.child(Obj("Marking")
                      .pos({0, 0.03f, 0})
                      .scale({kBaySize.x, 0.04f, kBaySize.y})
                      .comp(renderer("level_bay_marking")));
    level.child(parking);
}

void placeDropPoint(Obj& level, const Course& c) {
    const glm::vec2 d = dropOf(c);
    level.child(placed(prefab("prefabs/gameplay/drop_point.json", "DropPoint"), {d.x, 0, d.y}));
}

void placeGoalMarker(Obj& level, const Course& c) {
    // Set back from the goal along the last leg, so its posts (9 m either side of the road's
    // middle) stay clear of the bay's marking, of a road leaving the goal and of the yard's
    // hurdles and walls.
    constexpr float setBack = 10.0f;
    const size_t n = c.approach.size();
    const glm::vec2 goal = c.approach[n - 1];
    const glm::vec2 leg = goal - c.approach[n - 2];
    const glm::vec2 in = glm::normalize(leg);
    const glm::vec2 p = goal - in * std::min(setBack, 0.5f * glm::length(leg));
    level.child(placed(prefab("prefabs/gameplay/goal_marker.json", "GoalMarker"), {p.x, 0, p.y}, yawOf(in)));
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
        // The leg's direction turned by a quarter: a leg along +z has its side along +x.
        const glm::vec2 side(dir.y, -dir.x);
        const float len = glm::length(e - a);
        // A negative trim lengthens the wall, so it runs 14 m past the two ends of the route; at
        // inner corners it stops 16 m short. A middle leg of 100 m gets walls of 68 m, a first leg
        // of 100 m gets 98 m.
        const float trimA = i == 1 ? -wallOffset : wallOffset + 2.0f;
        const float trimB = i + 1 == route.size() ? -wallOffset : wallOffset + 2.0f;
        // Legs that leave 4 m of wall or less go without; for a middle leg that means 36 m or
        // shorter.
        if (len - trimA - trimB > 4.0f) {
            for (float s : {-1.0f, 1.0f}) {
                const glm::vec2 wa = a + dir * trimA + side * (s * wallOffset);
                const glm::vec2 wb = e - dir * trimB + side * (s * wallOffset);
                Obj wall =
                    strip(fmt::format("Wall{:02}{}", i, s < 0 ? "L" : "R"), wa, wb, 0.6f, "level_wall", 2.0f);
                wall.j["scale"][1] = 4.0f;
                // A unit box is enough because the object's scale already holds the wall's size.
                wall.comp(box({1.0f, 1.0f, 1.0f}));
                walls.child(wall);
            }
        }
        // Hurdles stand at 22.5 m, 67.5 m and so on, ending before the last 10 m of the leg: 100 m
        // gets two, and 32.5 m or less gets none. The count runs on across legs, which keeps the
        // names unique and the sides alternating round corners.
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

void placeRoute(Obj& level, const Course& c, int mode) {
    Obj route("Route");
    const auto points = routeOf(c);
    json waypoints = json::array();
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string name = fmt::format("P{:02}", i);
        route.child(Obj(name).pos({points[i].x, 0, points[i].y}));
        // The follower finds its points by absolute path, such as /Levels/Mode1/Level03/Route/P00,
        // so these strings must change together with the names of the level, the route or the
        // points. They are listed in driving order.
        waypoints.push_back(fmt::format("/Levels/Mode{}/{}/Route/{}", mode, levelName(c.level), name));
    }
    json follower = component("RouteFollower", {{"vehicle", "/PlayerTruck"}, {"waypoints", waypoints}});
    follower["enabled"] = false;
    route.comp(follower);
    level.child(route);
}

}  // namespace levelgen
