#pragma once
// Generator of the level scene's content: content/scenes/gameplay.json and the level and
// story files it includes under content/levels/. The game loads the files; this code only
// writes them, and the test beside it regenerates them and compares, so the two never
// drift. To rewrite the files after changing a course:
//
//   TRUCK_WRITE_CONTENT=1 ./build/tests/game_tests --gtest_filter='GamePlayContent.*'
//
// Layout. Level n of both modes lies in the same region of the world (x = (n − 1) · 1000 m),
// so the story objects that the mission script switches by index (dummy trailers, route
// arrows, drop points, traffic trucks, filling views) serve both modes from one place. Mode 1
// ("Outdoor") levels are roads across grass with scenery under /Environment; mode 2
// ("Indoor") levels are walled concrete yards lined with hurdles. Each course is a polyline
// from the start through the parking bay to the drop point; the same points are its route.
// The attach cut-scenes play in a studio far from every level, with one dummy truck.

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace gameplay_content {

using json = nlohmann::ordered_json;

// --- courses ----------------------------------------------------------------------------

/// One level's course in its region's local frame (x right, z ahead; metres).
struct Course {
    int level = 0;
    /// From the start (first point) to the parking bay (last point) — or, on levels 11 to 15,
    /// to the drop point.
    std::vector<glm::vec2> approach;
    /// Heading of the bay pose in degrees about the vertical axis (0: +z).
    float bayYaw = 0.0f;
    /// From the bay onwards; the last point is the drop point. Empty when the level ends at
    /// its bay (levels 1 and 2).
    std::vector<glm::vec2> haul;
    std::optional<glm::vec2> thunder;
    std::optional<glm::vec2> run;
    /// Start and end of the traffic truck's run (levels with a "Run" stage).
    glm::vec2 trafficFrom{0.0f}, trafficTo{0.0f};
};

inline constexpr float kRegionSpacing = 1000.0f;
inline constexpr float kRoadWidth = 10.0f;
inline constexpr float kGroundMargin = 40.0f;
inline constexpr float kTruckLength = 8.0f;
inline constexpr float kTrailerLength = 12.0f;

inline glm::vec3 regionOrigin(int level) { return {(level - 1) * kRegionSpacing, 0.0f, 0.0f}; }

inline std::vector<Course> courses() {
    using v = glm::vec2;
    std::vector<Course> c;
    c.push_back({1, {v(0, 0), v(0, 120), v(40, 120)}, 0, {}, {}, {}, {}, {}});
    c.push_back({2, {v(0, 0), v(0, 100), v(-50, 100), v(-50, 170)}, 90, {}, {}, v(0, 50), v(20, 140), v(20, 40)});
    c.push_back({3, {v(0, 0), v(0, 150), v(50, 150)}, 0, {v(50, 200), v(50, 260), v(150, 260), v(150, 320)},
                 v(0, 70), {}, {}, {}});
    c.push_back({4, {v(0, 0), v(0, 140), v(-40, 140)}, 0, {v(-40, 190), v(-40, 280), v(60, 280)}, {}, v(0, 60),
                 v(20, 170), v(20, 20)});
    c.push_back({5, {v(0, 0), v(0, 100), v(80, 100), v(80, 180), v(120, 180)}, 0, {v(120, 230), v(120, 330)},
                 v(80, 140), {}, {}, {}});
    c.push_back({6, {v(0, 0), v(0, 180), v(-60, 180)}, 0, {v(-60, 230), v(-60, 300), v(40, 300), v(40, 380)},
                 v(0, 90), {}, {}, {}});
    c.push_back({7, {v(0, 0), v(0, 90), v(70, 90), v(70, 150), v(110, 150)}, 0,
                 {v(110, 200), v(110, 280), v(10, 280), v(10, 360)}, {}, v(70, 115), v(90, 230), v(90, 60)});
    c.push_back({8, {v(0, 0), v(0, 200), v(60, 200)}, 0, {v(60, 250), v(60, 330), v(-40, 330), v(-40, 420)}, {}, {},
                 {}, {}});
    c.push_back({9, {v(0, 0), v(0, 140)}, 0, {v(0, 200), v(0, 260), v(100, 260), v(100, 340)}, v(0, 70), {}, {},
                 {}});
    c.push_back({10, {v(0, 0), v(0, 150), v(-60, 150), v(-60, 220), v(-100, 220)}, 0,
                 {v(-100, 270), v(-100, 380), v(20, 380), v(20, 460)}, {}, {}, {}, {}});
    c.push_back({11, {v(0, 0), v(0, 120)}, 0, {}, {}, {}, {}, {}});
    c.push_back({12, {v(0, 0), v(0, 80), v(60, 80)}, 0, {}, {}, {}, {}, {}});
    c.push_back({13, {v(0, 0), v(0, 60), v(-40, 60), v(-40, 120)}, 0, {}, {}, {}, {}, {}});
    c.push_back({14, {v(0, 0), v(0, 150)}, 0, {}, {}, {}, {}, {}});
    c.push_back({15, {v(0, 0), v(0, 70), v(50, 70), v(50, 130)}, 0, {}, {}, {}, {}, {}});
    return c;
}

/// Every point of the course in order: start, approach, bay, haul, drop point.
inline std::vector<glm::vec2> routeOf(const Course& c) {
    std::vector<glm::vec2> r = c.approach;
    r.insert(r.end(), c.haul.begin(), c.haul.end());
    return r;
}

inline float courseLength(const Course& c) {
    const auto r = routeOf(c);
    float total = 0.0f;
    for (size_t i = 1; i < r.size(); ++i) total += glm::length(r[i] - r[i - 1]);
    return total;
}

inline bool endsAtBay(const Course& c) { return c.level <= 2; }
inline bool hasBay(const Course& c) { return c.level <= 10; }
inline glm::vec2 bayOf(const Course& c) { return c.approach.back(); }
inline glm::vec2 dropOf(const Course& c) { return c.haul.empty() ? c.approach.back() : c.haul.back(); }
inline glm::vec2 forwardOfYaw(float yawDegrees) {
    const float r = glm::radians(yawDegrees);
    return {std::sin(r), std::cos(r)};
}
inline float yawOf(glm::vec2 d) { return glm::degrees(std::atan2(d.x, d.y)); }

// --- JSON helpers -----------------------------------------------------------------------

inline json vec(glm::vec3 p) {
    // Millimetres are enough, and doubles of whole millimetres print short ("0.1").
    auto round = [](float x) { return std::round(static_cast<double>(x) * 1000.0) / 1000.0 + 0.0; };
    return json::array({round(p.x), round(p.y), round(p.z)});
}
inline json at(glm::vec2 p, float y = 0.0f) { return vec({p.x, y, p.y}); }

/// A scene object under construction.
struct Obj {
    json j;
    explicit Obj(const std::string& name) { j["name"] = name; }
    Obj& tag(const std::string& t) {
        j["tag"] = t;
        return *this;
    }
    Obj& inactive() {
        j["active"] = false;
        return *this;
    }
    Obj& pos(glm::vec3 p) {
        j["position"] = vec(p);
        return *this;
    }
    Obj& rot(glm::vec3 r) {
        j["rotation"] = vec(r);
        return *this;
    }
    Obj& scale(glm::vec3 s) {
        j["scale"] = vec(s);
        return *this;
    }
    Obj& comp(json c) {
        j["components"].push_back(std::move(c));
        return *this;
    }
    Obj& child(const Obj& o) {
        j["children"].push_back(o.j);
        return *this;
    }
    Obj& child(json raw) {
        j["children"].push_back(std::move(raw));
        return *this;
    }
    operator json() const { return j; }  // NOLINT: builders read as values
};

inline json component(const std::string& type, json fields = json::object()) {
    json c;
    c["type"] = type;
    for (auto it = fields.begin(); it != fields.end(); ++it) c[it.key()] = it.value();
    return c;
}
inline json renderer(const std::string& material, const std::string& mesh = "box") {
    return component("MeshRenderer", {{"mesh", mesh}, {"material", material}});
}
inline json box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f), bool trigger = false) {
    return component("BoxCollider", {{"isTrigger", trigger}, {"center", vec(center)}, {"size", vec(size)}});
}
inline json button(const std::string& operation, const std::string& argument = {}) {
    return component("Button", {{"target", "/GameController"}, {"component", "GamePlay"}, {"operation", operation},
                                {"argument", argument}});
}
inline json text(const std::string& t) { return component("Text", {{"text", t}}); }
inline json sound(const std::string& clip, bool loop = false, bool playOnAwake = false) {
    return component("AudioSource", {{"clip", clip}, {"loop", loop}, {"playOnAwake", playOnAwake}});
}
inline json prefab(const std::string& file, const std::string& name) {
    json p;
    p["prefab"] = file;
    p["name"] = name;
    return p;
}
inline json placed(json p, glm::vec3 position, float yaw = 0.0f) {
    p["position"] = vec(position);
    if (yaw != 0.0f) p["rotation"] = vec({0.0f, yaw, 0.0f});
    return p;
}
inline std::string levelName(int n) { return fmt::format("Level{:02}", n); }

/// A flat visual strip from a to b (a road segment), `width` wide, slightly above y = 0.
inline Obj strip(const std::string& name, glm::vec2 a, glm::vec2 b, float width, const std::string& material,
                 float y = 0.02f) {
    const glm::vec2 d = b - a;
    const glm::vec2 mid = (a + b) * 0.5f;
    Obj o(name);
    o.pos({mid.x, y, mid.y}).rot({0.0f, yawOf(d), 0.0f}).scale({width, 0.04f, glm::length(d) + width});
    o.comp(renderer(material));
    return o;
}

// --- level objects ----------------------------------------------------------------------

inline glm::vec4 boundsOf(const Course& c) {
    glm::vec4 b(1e9f, 1e9f, -1e9f, -1e9f);  // min x, min z, max x, max z
    for (const glm::vec2 p : routeOf(c)) {
        b.x = std::min(b.x, p.x);
        b.y = std::min(b.y, p.y);
        b.z = std::max(b.z, p.x);
        b.w = std::max(b.w, p.y);
    }
    return b;
}

/// The course's route: its points as child objects in order (region-local positions) and a
/// route follower for the player truck over them, switched off until the built-in driver
/// (the scenario command `drive on`) switches it on.
inline Obj routeObject(const Course& c, int mode) {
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
    return route;
}

inline Obj levelObject(const Course& c, int mode) {
    const bool outdoor = mode == 1;
    const auto route = routeOf(c);
    Obj level(levelName(c.level));
    level.inactive().pos(regionOrigin(c.level));

    const float startYaw = yawOf(route[1] - route[0]);
    level.child(Obj("Start").pos({route[0].x, 0.1f, route[0].y}).rot({0, startYaw, 0}));

    // Ground: one static box under the whole course.
    const glm::vec4 b = boundsOf(c);
    const glm::vec2 size(b.z - b.x + 2 * kGroundMargin, b.w - b.y + 2 * kGroundMargin);
    const glm::vec2 mid((b.x + b.z) * 0.5f, (b.y + b.w) * 0.5f);
    Obj ground("Ground");
    ground.pos({mid.x, 0, mid.y}).comp(box({size.x, 1.0f, size.y}, {0, -0.5f, 0}));
    ground.child(Obj("Surface").pos({0, -0.05f, 0}).scale({size.x, 0.1f, size.y}).comp(
        renderer(outdoor ? "level_grass" : "level_concrete")));
    level.child(ground);

    Obj road("Road");
    for (size_t i = 1; i < route.size(); ++i)
        road.child(strip(fmt::format("Segment{:02}", i), route[i - 1], route[i], kRoadWidth,
                         outdoor ? "level_road" : "level_yard_lane"));
    level.child(road);

    if (hasBay(c)) {
        const glm::vec2 bay = bayOf(c);
        const glm::vec2 in = glm::normalize(route[c.approach.size() - 1] - route[c.approach.size() - 2]);
        Obj parking("Parking");
        parking.tag("Parking").pos({bay.x, 0, bay.y}).rot({0, yawOf(in), 0});
        parking.comp(box({12.0f, 5.0f, 10.0f}, {0, 2.5f, 0}, true));
        // The bay pose, in world terms: the bay point, facing the bay heading.
        parking.child(Obj("BayPose").pos({0, 0.1f, 0}).rot({0, c.bayYaw - yawOf(in), 0}));
        parking.child(strip("Marking", {-6, 0}, {6, 0}, 12.0f, "level_bay_marking", 0.03f).j);
        level.child(parking);
    } else {
        const glm::vec2 d = dropOf(c);
        level.child(placed(prefab("prefabs/gameplay/drop_point.json", "DropPoint"), {d.x, 0, d.y}));
    }
    if (c.thunder) level.child(placed(prefab("prefabs/gameplay/thunder_zone.json", "ThunderZone"), {c.thunder->x, 0, c.thunder->y}));
    if (c.run) level.child(placed(prefab("prefabs/gameplay/run_zone.json", "RunZone"), {c.run->x, 0, c.run->y}));

    if (!outdoor) {
        // The yard: walls along both sides of each leg, cut back at the corners so they
        // never cross the next leg, and hurdles at the road's edges.
        constexpr float wallOffset = 14.0f;
        constexpr float hurdleOffset = 7.5f;
        constexpr float hurdleSpacing = 45.0f;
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
                    Obj wall = strip(fmt::format("Wall{:02}{}", i, s < 0 ? "L" : "R"), wa, wb, 0.6f, "level_wall", 2.0f);
                    wall.j["scale"][1] = 4.0f;
                    wall.comp(box({1.0f, 1.0f, 1.0f}));
                    walls.child(wall);
                }
            }
            for (float s = hurdleSpacing * 0.5f; s < len - 10.0f; s += hurdleSpacing) {
                const float sideSign = (hurdleCount % 2 == 0) ? 1.0f : -1.0f;
                const glm::vec2 p = a + dir * s + side * (sideSign * hurdleOffset);
                hurdles.child(placed(prefab("prefabs/gameplay/hurdle.json", fmt::format("Hurdle{:02}", hurdleCount)),
                                     {p.x, 0, p.y}, yawOf(dir)));
                ++hurdleCount;
            }
        }
        level.child(walls);
        level.child(hurdles);
    }
    // Place of the level objects that later parts of the game add (finish line, water,
    // coins, gates, the intro cut-scene): empty for now.
    level.child(Obj("LevelObjects"));
    level.child(routeObject(c, mode));
    return level;
}

// --- story objects (shared by both modes) ----------------------------------------------

struct StoryIndex {
    // Which level's region holds each element of the mission script's arrays.
    static constexpr int dummyTrailerLevel[10] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 4};
    static constexpr int arrowLevel[8] = {3, 4, 5, 6, 7, 8, 9, 10};
    static constexpr int dropPointLevel[9] = {0, 3, 4, 5, 6, 7, 8, 9, 10};  // [0] is never revealed
    static constexpr int trafficLevel[3] = {2, 4, 7};
};

inline const Course& courseOf(const std::vector<Course>& all, int level) { return all[static_cast<size_t>(level - 1)]; }

/// The pose behind the bay where a trailer waits to be hooked up (world position, yaw).
inline std::pair<glm::vec3, float> parkedTrailerPose(const Course& c) {
    const glm::vec2 f = forwardOfYaw(c.bayYaw);
    const glm::vec2 p = bayOf(c) - f * (kTruckLength * 0.5f + 1.0f + kTrailerLength * 0.5f);
    return {regionOrigin(c.level) + glm::vec3(p.x, 0, p.y), c.bayYaw};
}

inline json storyFile(const std::vector<Course>& all) {
    json objects = json::array();
    auto trailerPrefab = [](int index, bool tanker) {
        return prefab(tanker ? "prefabs/gameplay/tanker_trailer.json" : "prefabs/gameplay/box_trailer.json",
                      fmt::format("DummyTrailer{}", index));
    };
    Obj story("Story");
    for (int i = 0; i < 10; ++i) {
        const Course& c = courseOf(all, StoryIndex::dummyTrailerLevel[i]);
        // Tankers at the filling levels; [2] and [7] show only during their filling views.
        const bool tanker = i == 2 || i == 7 || i == 9;
        auto [p, yaw] = parkedTrailerPose(c);
        json t = placed(trailerPrefab(i, tanker), p, yaw);
        if (i == 2 || i == 7) t["active"] = false;
        story.child(t);
    }
    for (int i = 0; i < 8; ++i) {
        const Course& c = courseOf(all, StoryIndex::arrowLevel[i]);
        const glm::vec2 f = forwardOfYaw(c.bayYaw);
        const glm::vec2 p = bayOf(c) + f * 16.0f;
        json a = placed(prefab("prefabs/gameplay/route_arrow.json", fmt::format("Arrow{}", i)),
                        regionOrigin(c.level) + glm::vec3(p.x, 0, p.y), c.bayYaw);
        a["active"] = false;
        story.child(a);
    }
    for (int i = 0; i < 9; ++i) {
        const int level = StoryIndex::dropPointLevel[i];
        glm::vec3 p(-9000.0f, 0.0f, 0.0f);  // the unused element stands far from every course
        if (level > 0) {
            const glm::vec2 d = dropOf(courseOf(all, level));
            p = regionOrigin(level) + glm::vec3(d.x, 0, d.y);
        }
        json dp = placed(prefab("prefabs/gameplay/drop_point.json", fmt::format("DropPoint{}", i)), p);
        dp["active"] = false;
        story.child(dp);
    }
    for (int i = 0; i < 3; ++i) {
        const Course& c = courseOf(all, StoryIndex::trafficLevel[i]);
        const glm::vec3 o = regionOrigin(c.level);
        const glm::vec3 from = o + glm::vec3(c.trafficFrom.x, 0, c.trafficFrom.y);
        const glm::vec3 to = o + glm::vec3(c.trafficTo.x, 0, c.trafficTo.y);
        const float yaw = yawOf(c.trafficTo - c.trafficFrom);
        story.child(placed(prefab("prefabs/gameplay/traffic_truck.json", fmt::format("DummyTruckA{}", i)), from, yaw));
        json running = placed(prefab("prefabs/gameplay/traffic_truck.json", fmt::format("RunningTruck{}", i)), from, yaw);
        running["active"] = false;
        const double seconds = c.level == 2 ? 5.0 : 10.0;
        running["children"] = json::array({Obj("Run").comp(component(
            "CutSceneMotion", {{"target", fmt::format("/Story/RunningTruck{}", i)},
                               {"points", json::array({vec(from), vec(to)})},
                               {"duration", seconds},
                               {"faceMotion", true}})).j});
        story.child(running);
        json after = placed(prefab("prefabs/gameplay/traffic_truck.json", fmt::format("DummyTruckB{}", i)), to, yaw);
        after["active"] = false;
        story.child(after);
    }
    // Level 4 filling view: the truck model at the bay with the tanker, a camera looking on.
    {
        const Course& c = courseOf(all, 4);
        const glm::vec2 bay = bayOf(c);
        const glm::vec3 o = regionOrigin(4);
        // Its body takes the look of the chosen truck, like the player's.
        Obj body("Body");
        body.pos({0, 1.8f, 0}).scale({2.6f, 2.4f, kTruckLength}).comp(renderer("truck_body_1"));
        json designs = json::array(), bodies = json::array();
        for (int k = 1; k <= 4; ++k) {
            body.child(Obj(fmt::format("Design{}", k)).inactive().pos({0, 0.3f, 0}).comp(
                renderer(fmt::format("truck_design_{}", k), "plane")));
            designs.push_back(fmt::format("/Story/FillingTruck/Body/Design{}", k));
            bodies.push_back(fmt::format("truck_body_{}", k));
        }
        body.comp(component("AttachMaterialChange", {{"TruckDesign", designs}, {"TruckMat", bodies}}));
        story.child(Obj("FillingTruck").inactive().pos(o + glm::vec3(bay.x, 0, bay.y)).rot({0, c.bayYaw, 0})
                        .child(body)
                        .child(Obj("Cab").pos({0, 2.6f, 2.8f}).scale({2.5f, 1.6f, 2.0f}).comp(renderer("level_truck_cab"))));
        story.child(Obj("OilCamera0").inactive().pos(o + glm::vec3(bay.x + 16, 7, bay.y - 10))
                        .comp(component("Camera", {{"depth", 4.0}}))
                        .comp(component("LookAtTarget", {{"target", "/Story/FillingTruck"}, {"offset", vec({0, 1, -4})}})));
        story.child(Obj("FuelPump4").pos(o + glm::vec3(bay.x - 6, 0, bay.y - 8)).scale({1.2f, 2.4f, 1.2f})
                        .comp(renderer("level_fuel_pump")));
    }
    // Level 9 filling stop: a camera on the station where the tanker stands while filling.
    {
        const Course& c = courseOf(all, 9);
        const glm::vec2 bay = bayOf(c);
        const glm::vec3 o = regionOrigin(9);
        story.child(Obj("OilCamera1").inactive().pos(o + glm::vec3(bay.x + 18, 8, bay.y + 6))
                        .comp(component("Camera", {{"depth", 4.0}}))
                        .comp(component("LookAtTarget", {{"target", "/PlayerTruck"}, {"offset", vec({0, 1, 0})}})));
        story.child(Obj("FuelPump9").pos(o + glm::vec3(bay.x - 8, 0, bay.y - 6)).scale({1.2f, 2.4f, 1.2f})
                        .comp(renderer("level_fuel_pump")));
    }
    objects.push_back(story.j);
    return json{{"objects", objects}};
}

// --- cut-scenes ------------------------------------------------------------------------

inline constexpr glm::vec3 kStudio{-5000.0f, 0.0f, 0.0f};

inline json cutScenesFile() {
    Obj root("CutScenes");
    Obj studio("Studio");
    studio.pos(kStudio);
    studio.child(Obj("Floor").pos({0, -0.05f, 0}).scale({80, 0.1f, 80}).comp(renderer("level_concrete")));
    Obj truck("DummyTruck");
    truck.pos({0, 0, 25});
    Obj body("DummyBody");
    body.pos({0, 1.8f, 0}).comp(renderer("truck_body_1"));
    for (int k = 1; k <= 4; ++k)
        body.child(Obj(fmt::format("DummyDesign{}", k)).inactive().pos({0, 0.6f, 0}).comp(
            renderer(fmt::format("truck_design_{}", k), "plane")));
    truck.child(body);
    truck.child(Obj("Chassis").pos({0, 0.8f, 0}).scale({2.4f, 0.6f, kTruckLength}).comp(renderer("level_chassis")));
    root.child(studio.child(truck));
    // Cut-scene c: its trailer in the studio, a camera looking on, and the dummy truck
    // reversing onto the trailer over the 5 s of the stage.
    const bool tanker[8] = {false, false, true, true, false, true, false, true};
    for (int c = 0; c < 8; ++c) {
        Obj scene(fmt::format("AttachCutScene{}", c));
        scene.inactive().pos(kStudio);
        scene.comp(component("CutSceneMotion", {{"target", "/CutScenes/Studio/DummyTruck"},
                                                {"points", json::array({vec({0, 0, 25}), vec({0, 0, 11})})},
                                                {"duration", 5.0},
                                                {"faceMotion", false}}));
        scene.child(placed(prefab(tanker[c] ? "prefabs/gameplay/tanker_trailer.json" : "prefabs/gameplay/box_trailer.json",
                                  "Trailer"),
                           {0, 0, 0}));
        scene.child(Obj("Camera").pos({14, 6, 16})
                        .comp(component("Camera", {{"depth", 3.0}}))
                        .comp(component("LookAtTarget", {{"target", "/CutScenes/Studio/DummyTruck"}, {"offset", vec({0, 1, -6})}})));
        root.child(scene);
    }
    return json{{"objects", json::array({root.j})}};
}

// --- mode 1 scenery -------------------------------------------------------------------

inline json environmentFile(const std::vector<Course>& all) {
    Obj env("Scenery");
    for (const Course& c : all) {
        Obj region(levelName(c.level));
        region.pos(regionOrigin(c.level));
        const glm::vec4 b = boundsOf(c);
        // Rows of trees beyond the road's reach on both sides of the course's box.
        int i = 0;
        for (float z = b.y - 20; z <= b.w + 20; z += 40.0f)
            for (float x : {b.x - 30.0f, b.z + 30.0f})
                region.child(placed(prefab("prefabs/gameplay/tree.json", fmt::format("Tree{:02}", i++)), {x, 0, z}));
        region.child(Obj("Hill").pos({b.z + 120, -8, (b.y + b.w) * 0.5f}).scale({120, 40, 160}).comp(renderer("level_grass", "sphere")));
        env.child(region);
    }
    return json{{"objects", json::array({env.j})}};
}

// --- the scene --------------------------------------------------------------------------

inline std::string levelFile(int mode, int level) { return fmt::format("levels/mode{}/level_{:02}.json", mode, level); }

// --- the level screen -------------------------------------------------------------------
//
// Positions are canvas pixels on the 1280x720 reference (x right, y down), relative to the
// parent. Top centre: timer and level number; top right: pause and the control switch;
// top left: the mode and the hit counter; bottom centre: the dashboard; bottom corners: the
// on-screen controls (arrows or wheel on the left, brake, gas and horn on the right). The
// pause, failure and completion panels sit in the middle.

/// The scale of large text: titles and the timer.
inline constexpr glm::vec3 kLarge{1.5f, 1.5f, 1.0f};

inline json uiLabel(const std::string& t) { return Obj("Label").comp(text(t)); }
inline json backdrop() { return component("Image", {{"sprite", "ui/panel"}}); }
inline json holdButton(const std::string& target, const std::string& type, const std::string& down,
                       const std::string& up, const std::string& argument) {
    return component("HoldButton", {{"target", target}, {"component", type}, {"downOperation", down},
                                    {"upOperation", up}, {"argument", argument}});
}
/// An on-screen driving control, held down with the pointer: MobileButtons.Press / Release.
inline json mobileHold(const std::string& control) {
    return holdButton("/Canvas/DrivingCanvas", "MobileButtons", "Press", "Release", control);
}

inline Obj canvas() {
    Obj canvas("Canvas");
    Obj driving("DrivingCanvas");
    driving.comp(component("DashboardDisplay", {{"panel", "/Canvas/DrivingCanvas/Dashboard"},
                                                {"speedText", "/Canvas/DrivingCanvas/Dashboard/Speed"},
                                                {"gearText", "/Canvas/DrivingCanvas/Dashboard/Gear"}}))
        .comp(component("MobileButtons", {{"gasButton", "/Canvas/DrivingCanvas/Gas"},
                                          {"brakeButton", "/Canvas/DrivingCanvas/Brake"},
                                          {"leftButton", "/Canvas/DrivingCanvas/Left"},
                                          {"rightButton", "/Canvas/DrivingCanvas/Right"},
                                          {"steeringWheel", "/Canvas/DrivingCanvas/SteeringWheel"}}));
    Obj dashboard("Dashboard");
    dashboard.pos({640, 672, 0}).comp(backdrop());
    dashboard.child(Obj("Speed").pos({-78, 0, 0}).comp(text("0")));
    dashboard.child(Obj("SpeedUnit").pos({-30, 0, 0}).comp(text("km/h")));
    dashboard.child(Obj("GearCaption").pos({36, 0, 0}).comp(text("Gear")));
    dashboard.child(Obj("Gear").pos({78, 0, 0}).comp(text("1")));
    driving.child(dashboard);
    // The gas pedal also tells the level it is pressed (the truck's drag), as the pedal
    // GamePlay.GasPress / GasRelease belong to.
    // Scales make the pedals and arrows bigger than their captions: easy to hit and hold.
    driving.child(Obj("Gas").pos({1190, 624, 0}).scale({1.1f, 2.2f, 1}).comp(mobileHold("gas"))
                      .comp(holdButton("/GameController", "GamePlay", "GasPress", "GasRelease", ""))
                      .child(uiLabel("GAS")));
    driving.child(Obj("Brake").pos({1068, 624, 0}).scale({1.1f, 2.2f, 1}).comp(mobileHold("brake"))
                      .child(uiLabel("BRAKE")));
    driving.child(Obj("Left").pos({90, 630, 0}).scale({1, 1.8f, 1}).comp(mobileHold("left")).child(uiLabel("<  LEFT")));
    driving.child(Obj("Right").pos({222, 630, 0}).scale({1, 1.8f, 1}).comp(mobileHold("right"))
                      .child(uiLabel("RIGHT  >")));
    // The wheel: dragged to turn, let go to spring back.
    driving.child(Obj("SteeringWheel").pos({300, 640, 0})
                      .comp(component("Slider", {{"value", 0.0}, {"minValue", -270.0}, {"maxValue", 270.0},
                                                 {"target", "/Canvas/DrivingCanvas"}, {"component", "MobileButtons"},
                                                 {"operation", "SetWheel"}}))
                      .comp(holdButton("/Canvas/DrivingCanvas", "MobileButtons", "", "Release", "wheel"))
                      .child(uiLabel("Wheel")));
    canvas.child(driving);
    Obj controls("ControlBtns");
    controls.child(Obj("Pause").pos({1210, 40, 0}).comp(button("Pause")).child(uiLabel("Pause")));
    controls.child(Obj("ChangeControl").pos({1075, 40, 0}).comp(button("ChangeControl")).child(uiLabel("Controls")));
    controls.child(Obj("Horn").pos({1190, 536, 0}).comp(button("HornPlay")).child(uiLabel("Horn")));
    // The timer sits with the driving controls, so in mode 1 a finish (which takes the
    // controls away) stops the countdown instead of failing a completed level later. In
    // mode 2 the mission script switches the controls back on every frame, so there the
    // countdown runs on after a finish.
    Obj timerPanel("TimerPanel");
    timerPanel.pos({640, 52, 0}).comp(backdrop());
    timerPanel.comp(component("TimerTest", {{"levelTime", "/Canvas/ControlBtns/TimerPanel/LevelTime"},
                                            {"levelNo", "/Canvas/ControlBtns/TimerPanel/LevelNo"}}));
    timerPanel.child(Obj("LevelTime").pos({0, -16, 0}).scale(kLarge).comp(text("0")));
    timerPanel.child(Obj("LevelCaption").pos({-16, 18, 0}).comp(text("Level")));
    timerPanel.child(Obj("LevelNo").pos({22, 18, 0}).comp(text("1")));
    controls.child(timerPanel);
    canvas.child(controls);

    canvas.child(Obj("HitCounter").inactive().pos({90, 96, 0}).comp(component("Image", {{"sprite", "hit_counter"}}))
                     .child(Obj("Caption").pos({-18, 0, 0}).comp(text("Hits")))
                     .child(Obj("Count").pos({24, 0, 0}).comp(text(" 3"))));
    Obj modes("ModePanels");
    modes.child(Obj("OutdoorPanel").inactive().pos({90, 40, 0}).comp(component("Panel")).child(Obj("Title").comp(text("Outdoor"))));
    modes.child(Obj("IndoorPanel").inactive().pos({90, 40, 0}).comp(component("Panel")).child(Obj("Title").comp(text("Indoor"))));
    canvas.child(modes);

    Obj pause("PausePanel");
    pause.inactive().comp(component("Panel")).comp(backdrop());
    pause.child(Obj("Title").pos({640, 200, 0}).scale(kLarge).comp(text("Paused")));
    pause.child(Obj("Resume").pos({640, 270, 0}).comp(button("Resume")));
    pause.child(Obj("Restart").pos({640, 330, 0}).comp(button("Restart")));
    pause.child(Obj("Menu").pos({640, 390, 0}).comp(button("Menu")));
    pause.child(Obj("MusicSlider").pos({690, 460, 0})
                    .comp(component("Slider", {{"value", 1.0}, {"target", "/GameController"},
                                               {"component", "GamePlay"}, {"operation", "SetVolume"}}))
                    .child(uiLabel("Music")));
    pause.child(Obj("SfxSlider").pos({690, 510, 0})
                    .comp(component("Slider", {{"value", 1.0}, {"target", "/GameController"},
                                               {"component", "GamePlay"}, {"operation", "SetSfx"}}))
                    .child(uiLabel("Sound")));
    canvas.child(pause);

    Obj fail("LevelFailPanel");
    fail.inactive().comp(component("Panel")).comp(backdrop());
    fail.child(Obj("Title").pos({640, 290, 0}).scale(kLarge).comp(text("Level Failed")));
    fail.child(Obj("Restart").pos({570, 380, 0}).comp(button("Restart")));
    fail.child(Obj("Menu").pos({710, 380, 0}).comp(button("Menu")));
    canvas.child(fail);

    Obj complete("LevelCompletePanel");
    complete.inactive().comp(component("Panel")).comp(backdrop());
    complete.child(Obj("Title").pos({640, 195, 0}).scale(kLarge).comp(text("Level Complete")));
    complete.child(Obj("EarningCaption").pos({580, 270, 0}).comp(text("Earning")));
    complete.child(Obj("Earning").pos({720, 270, 0}).comp(text("0")));
    complete.child(Obj("BonusCaption").pos({580, 310, 0}).comp(text("Bonus")));
    complete.child(Obj("Bonus").pos({720, 310, 0}).comp(text("0")));
    complete.child(Obj("RewardsCaption").pos({580, 350, 0}).comp(text("Rewards")));
    complete.child(Obj("Rewards").pos({720, 350, 0}).comp(text("0")));
    complete.child(Obj("Next").pos({640, 440, 0}).comp(button("Next")));
    complete.child(Obj("Restart").pos({500, 440, 0}).comp(button("Restart")));
    complete.child(Obj("Menu").pos({780, 440, 0}).comp(button("Menu")));
    canvas.child(complete);
    return canvas;
}

inline json paths(const std::string& prefix, int n, int from = 0) {
    json a = json::array();
    for (int i = from; i < from + n; ++i) a.push_back(fmt::format("{}{}", prefix, i));
    return a;
}

inline json sceneFile() {
    json objects = json::array();

    Obj controller("GameController");
    controller.comp(component("GamePlay", {{"pausePanel", "/Canvas/PausePanel"},
                                           {"levelFailPanel", "/Canvas/LevelFailPanel"},
                                           {"levelCompletePanel", "/Canvas/LevelCompletePanel"},
                                           {"ControlBtns", "/Canvas/ControlBtns"},
                                           {"DrivingCanvas", "/Canvas/DrivingCanvas"},
                                           {"Music", "/GameController/Music"},
                                           {"BtnTap", "/GameController/BtnTap"},
                                           {"hornAudio", "/GameController/Horn"},
                                           {"Earning", "/Canvas/LevelCompletePanel/Earning"},
                                           {"Rewards", "/Canvas/LevelCompletePanel/Rewards"},
                                           {"Bonus", "/Canvas/LevelCompletePanel/Bonus"},
                                           {"CoinCountSound", "/GameController/CoinCount"}}));
    controller.comp(component("MobileButtons"));
    controller.child(Obj("Music").comp(sound("level_music", true, true)));
    controller.child(Obj("BtnTap").comp(sound("button_tap")));
    controller.child(Obj("Horn").comp(sound("horn")));
    controller.child(Obj("CoinCount").comp(sound("coin_count")));
    objects.push_back(controller.j);

    Obj setup("LevelSetup");
    json levels1 = json::array(), levels2 = json::array(), starts1 = json::array(), starts2 = json::array();
    for (int n = 1; n <= 15; ++n) {
        levels1.push_back(fmt::format("/Levels/Mode1/{}", levelName(n)));
        levels2.push_back(fmt::format("/Levels/Mode2/{}", levelName(n)));
        starts1.push_back(fmt::format("/Levels/Mode1/{}/Start", levelName(n)));
        starts2.push_back(fmt::format("/Levels/Mode2/{}/Start", levelName(n)));
    }
    setup.comp(component("LevelSeletion", {{"levels", levels1},
                                           {"levelsTwo", levels2},
                                           {"PlayerPos", starts1},
                                           {"PlayerPosTwo", starts2},
                                           {"LevelModePanel", json::array({"/Canvas/ModePanels/OutdoorPanel",
                                                                           "/Canvas/ModePanels/IndoorPanel"})},
                                           {"Environment", "/Environment"}}));
    setup.comp(component("TruckLoad", {{"Truck1", "/PlayerTruck"}, {"Cam", "/DrivingCamera"}}));
    objects.push_back(setup.j);

    objects.push_back(Obj("Sun").pos({0, 100, 0}).rot({50, -30, 0})
                          .comp(component("Light", {{"lightType", "Directional"}, {"intensity", 1.0}})).j);

    Obj environment("Environment");
    environment.inactive().child(json{{"include", "levels/environment.json"}});
    objects.push_back(environment.j);

    Obj levels("Levels");
    for (int mode = 1; mode <= 2; ++mode) {
        Obj m(fmt::format("Mode{}", mode));
        for (int n = 1; n <= 15; ++n) m.child(json{{"include", levelFile(mode, n)}});
        levels.child(m);
    }
    objects.push_back(levels.j);
    objects.push_back(json{{"include", "levels/story.json"}});
    objects.push_back(json{{"include", "levels/cut_scenes.json"}});

    json truck = prefab("prefabs/gameplay/player_truck.json", "PlayerTruck");
    truck["position"] = vec({0, 0.1f, 0});
    truck["fields"] = {{"PlayerCollisionControl",
                        {{"Truck", json::array({"/Story/FillingTruck"})},
                         {"OilCamera", json::array({"/Story/OilCamera0", "/Story/OilCamera1"})},
                         {"DummyTrailer", paths("/Story/DummyTrailer", 10)},
                         {"Arrow", paths("/Story/Arrow", 8)},
                         {"DropPoints", paths("/Story/DropPoint", 9)},
                         {"DummyTruck1", paths("/Story/DummyTruckA", 3)},
                         {"RunningTruck", paths("/Story/RunningTruck", 3)},
                         {"DummyTruck2", paths("/Story/DummyTruckB", 3)},
                         {"hitCounter", 3},
                         {"HitCounttext", "/Canvas/HitCounter/Count"},
                         {"HitCounterImage", "/Canvas/HitCounter"},
                         {"AttachCutScene", paths("/CutScenes/AttachCutScene", 8)},
                         {"DummyBody", "/CutScenes/Studio/DummyTruck/DummyBody"},
                         {"DummyDesign", json::array({"/CutScenes/Studio/DummyTruck/DummyBody/DummyDesign1",
                                                      "/CutScenes/Studio/DummyTruck/DummyBody/DummyDesign2",
                                                      "/CutScenes/Studio/DummyTruck/DummyBody/DummyDesign3",
                                                      "/CutScenes/Studio/DummyTruck/DummyBody/DummyDesign4"})}}}};
    objects.push_back(truck);

    objects.push_back(prefab("prefabs/gameplay/driving_camera.json", "DrivingCamera"));
    objects.push_back(canvas().j);

    json scene;
    scene["settings"] = {{"ambient", json::array({0.6, 0.62, 0.68, 1.0})}};
    scene["objects"] = objects;
    return scene;
}

/// Every generated file by its path below the content folder.
inline std::map<std::string, json> generate() {
    const auto all = courses();
    std::map<std::string, json> files;
    for (int mode = 1; mode <= 2; ++mode)
        for (const Course& c : all) files[levelFile(mode, c.level)] = json{{"objects", json::array({levelObject(c, mode).j})}};
    files["levels/story.json"] = storyFile(all);
    files["levels/cut_scenes.json"] = cutScenesFile();
    files["levels/environment.json"] = environmentFile(all);
    files["scenes/gameplay.json"] = sceneFile();
    return files;
}

/// Pretty JSON with two-space indents, short lists of plain values kept on one line
/// ([x, y, z] positions), so the files stay readable and diff well.
inline void renderValue(const json& j, int indent, std::string& out) {
    const std::string pad(static_cast<size_t>(indent), ' ');
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    if (j.is_object()) {
        if (j.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += inner + json(it.key()).dump() + ": ";
            renderValue(it.value(), indent + 2, out);
        }
        out += "\n" + pad + "}";
    } else if (j.is_array()) {
        bool flat = true;
        std::string line = "[";
        for (size_t i = 0; i < j.size() && flat; ++i) {
            flat = j[i].is_primitive();
            line += (i ? ", " : "") + j[i].dump();
        }
        line += "]";
        if (flat && line.size() <= 100) {
            out += line;
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out += inner;
            renderValue(j[i], indent + 2, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += pad + "]";
    } else {
        out += j.dump();
    }
}

/// The text a generated file is written with.
inline std::string render(const json& j) {
    std::string out;
    renderValue(j, 0, out);
    return out + "\n";
}

}  // namespace gameplay_content
