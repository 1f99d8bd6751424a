#include "tools/levelgen/story_layout.h"

#include "tools/levelgen/level_objects_layout.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace levelgen {

namespace {

// Looks up the course and insists on a bay before a caller derives a pose from it; `what` only
// names the needing object in the error text.
const Course& withBay(const std::vector<Course>& all, int level, const char* what) {
    const Course& c = courseOf(all, level);
    if (!c.hasBay) throw std::runtime_error(fmt::format("level {} needs a bay for its {}", level, what));
    return c;
}

/// The pose behind the bay where a trailer waits to be hooked up (world position, yaw).
std::pair<glm::vec3, float> parkedTrailerPose(const Course& c) {
    const glm::vec2 f = forwardOfYaw(c.bayYaw);
    // The distance runs from bay centre to trailer centre: half a truck, a 1 m gap, then half a
    // trailer. Lengths of 6 and 12, for instance, would put the trailer 3 + 1 + 6 = 10 m behind
    // the bay.
    const glm::vec2 p = bayOf(c) - f * (kTruckLength * 0.5f + 1.0f + kTrailerLength * 0.5f);
    return {regionOrigin(c.level) + glm::vec3(p.x, 0, p.y), c.bayYaw};
}

void placeDummyTrailers(Obj& story, const std::vector<Course>& all) {
    for (int i = 0; i < 10; ++i) {
        const Course& c = withBay(all, StoryIndex::dummyTrailerLevel[i], "dummy trailer");
        // Each level's parked trailer is the kind it then hauls: Trailer[0], the tanker, on
        // levels 1 to 5 and 9 (the filling levels among them), Trailer[1], the box trailer,
        // on 6 to 10. [2] and [7] show only during their filling views.
        const bool tanker = i <= 3 || i == 7 || i == 9;
        auto [p, yaw] = parkedTrailerPose(c);
        json t = placed(
            prefab(tanker ? "prefabs/gameplay/tanker_trailer.json" : "prefabs/gameplay/box_trailer.json",
                   fmt::format("DummyTrailer{}", i)),
            p, yaw);
        if (i == 2 || i == 7) t["active"] = false;
        story.child(t);
    }
}

void placeArrows(Obj& story, const std::vector<Course>& all) {
    for (int i = 0; i < 8; ++i) {
        const Course& c = withBay(all, StoryIndex::arrowLevel[i], "route arrow");
        const glm::vec2 f = forwardOfYaw(c.bayYaw);
        // The arrow stands 16 m ahead of the bay along its heading and is turned the same way. It
        // starts hidden, like the other arrows.
        const glm::vec2 p = bayOf(c) + f * 16.0f;
        json a = placed(prefab("prefabs/gameplay/route_arrow.json", fmt::format("Arrow{}", i)),
                        regionOrigin(c.level) + glm::vec3(p.x, 0, p.y), c.bayYaw);
        a["active"] = false;
        story.child(a);
    }
}

void placeDropPoints(Obj& story, const std::vector<Course>& all) {
    for (int i = 0; i < 9; ++i) {
        const int level = StoryIndex::dropPointLevel[i];
        // Index 0 has level 0, which names no course, so it keeps this remote position. The entry
        // is still written so that DropPoint1 belongs to level 3, DropPoint2 to level 4 and so on,
        // in step with the table. A drop point needs no bay, hence the plain course lookup below.
        glm::vec3 p(-9000.0f, 0.0f, 0.0f);
        if (level > 0) {
            const glm::vec2 d = dropOf(courseOf(all, level));
            p = regionOrigin(level) + glm::vec3(d.x, 0, d.y);
        }
        json dp = placed(prefab("prefabs/gameplay/drop_point.json", fmt::format("DropPoint{}", i)), p);
        dp["active"] = false;
        story.child(dp);
    }
}

/// Per traffic level: the truck waiting at the run's start, the one that drives the run, and
/// the one standing at its end.
void placeTrafficTrucks(Obj& story, const std::vector<Course>& all) {
    // Each run yields three trucks with one shared yaw, from start towards end. A and the running
    // truck have the same starting pose, but only A begins active; B waits hidden at the end.
    // Index 1, for example, serves level 4.
    for (int i = 0; i < 3; ++i) {
        const Course& c = courseOf(all, StoryIndex::trafficLevel[i]);
        if (!c.traffic) throw std::runtime_error(fmt::format("level {} needs a traffic run", c.level));
        const TrafficRun& run = *c.traffic;
        const glm::vec3 o = regionOrigin(c.level);
        const glm::vec3 from = o + glm::vec3(run.from.x, 0, run.from.y);
        const glm::vec3 to = o + glm::vec3(run.to.x, 0, run.to.y);
        const float yaw = yawOf(run.to - run.from);
        story.child(placed(prefab("prefabs/gameplay/traffic_truck.json", fmt::format("DummyTruckA{}", i)),
                           from, yaw));
        json running = placed(prefab("prefabs/gameplay/traffic_truck.json", fmt::format("RunningTruck{}", i)),
                              from, yaw);
        running["active"] = false;
        // The motion sits on a child of the truck and moves its parent through the absolute path.
        // Its points are world positions, matching the truck's own placement under the unmoved
        // root.
        running["children"] = json::array(
            {Obj("Run")
                 .comp(component("CutSceneMotion", {{"target", fmt::format("/Story/RunningTruck{}", i)},
                                                    {"points", json::array({vec(from), vec(to)})},
                                                    {"duration", run.seconds},
                                                    {"faceMotion", true}}))
                 .j});
        story.child(running);
        json after =
            placed(prefab("prefabs/gameplay/traffic_truck.json", fmt::format("DummyTruckB{}", i)), to, yaw);
        after["active"] = false;
        story.child(after);
    }
}

/// Level 4 filling view: the truck model at the bay with the tanker, a camera looking on.
void placeFillingView(Obj& story, const std::vector<Course>& all) {
    const Course& c = withBay(all, 4, "filling view");
    const glm::vec2 bay = bayOf(c);
    const glm::vec3 o = regionOrigin(4);
    // Its body takes the look of the chosen truck, like the player's.
    Obj body("Body");
    body.comp(modelRenderer("truck_body_1", "models/truck_1.glb", "Body"));
    json designs = json::array(), bodies = json::array();
    for (int k = 1; k <= 4; ++k) {
        body.child(Obj(fmt::format("Design{}", k))
                       .inactive()
                       .comp(modelRenderer(fmt::format("truck_body_{}", k),
                                           fmt::format("models/truck_{}.glb", k), "Body")));
        designs.push_back(fmt::format("/Story/FillingTruck/Body/Design{}", k));
        bodies.push_back(fmt::format("truck_body_{}", k));
    }
    body.comp(component("AttachMaterialChange", {{"TruckDesign", designs}, {"TruckMat", bodies}}));
    story.child(Obj("FillingTruck")
                    .inactive()
                    .pos(o + glm::vec3(bay.x, 0, bay.y))
                    .rot({0, c.bayYaw, 0})
                    .child(body)
                    .child(truckWheels()));
    // Off to the side of the gantry over the bay: from nearer its end the view passed between
    // its left post and its board, which filled the picture.
    story.child(Obj("OilCamera0")
                    .inactive()
                    .pos(o + glm::vec3(bay.x + 16, 7, bay.y - 24))
                    .comp(component("Camera", {{"depth", 4.0}}))
                    .comp(component("LookAtTarget",
                                    {{"target", "/Story/FillingTruck"}, {"offset", vec({0, 1, -4})}})));
    story.child(Obj("FuelPump4")
                    .pos(o + glm::vec3(bay.x - 6, 0, bay.y - 8))
                    .scale({1.2f, 2.4f, 1.2f})
                    .comp(modelRenderer("level_fuel_pump", "models/fuel_pump.glb")));
}

/// Level 9 filling stop: a camera on the station where the tanker stands while filling.
void placeFillingStop(Obj& story, const std::vector<Course>& all) {
    const Course& c = withBay(all, 9, "filling stop");
    const glm::vec2 bay = bayOf(c);
    const glm::vec3 o = regionOrigin(9);
    story.child(
        Obj("OilCamera1")
            .inactive()
            .pos(o + glm::vec3(bay.x + 18, 8, bay.y + 6))
            .comp(component("Camera", {{"depth", 4.0}}))
            .comp(component("LookAtTarget", {{"target", "/PlayerTruck"}, {"offset", vec({0, 1, 0})}})));
    story.child(Obj("FuelPump9")
                    .pos(o + glm::vec3(bay.x - 8, 0, bay.y - 6))
                    .scale({1.2f, 2.4f, 1.2f})
                    .comp(modelRenderer("level_fuel_pump", "models/fuel_pump.glb")));
}

}  // namespace

// The placing functions don't depend on each other. Their order sets only the order of children,
// so rearranging them still changes the written file.
json storyFile(const std::vector<Course>& all) {
    Obj story("Story");
    placeDummyTrailers(story, all);
    placeArrows(story, all);
    placeDropPoints(story, all);
    placeTrafficTrucks(story, all);
    placeFillingView(story, all);
    placeFillingStop(story, all);
    return json{{"objects", json::array({story.j})}};
}

}  // namespace levelgen
