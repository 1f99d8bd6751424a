#include "tools/levelgen/level_objects_layout.h"

#include "tools/levelgen/level_layout.h"

#include <fmt/format.h>

namespace levelgen {

namespace {

/// Canvas pixels of the briefing line: top centre, under the timer.
constexpr glm::vec2 kBriefingAt{640.0f, 150.0f};
/// Seconds of game time the briefing line stays on screen.
constexpr double kBriefingSeconds = 8.0;

void placeAll(Obj& group, const Course& c, const std::vector<glm::vec2>& points, const char* prefabFile,
              const char* name) {
    const auto route = routeOf(c);
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = points[i];
        group.child(
            placed(prefab(fmt::format("prefabs/gameplay/{}.json", prefabFile), fmt::format("{}{}", name, i)),
                   {p.x, 0, p.y}, yawOf(nearestLeg(route, p).direction)));
    }
}

/// The guide arrow shown when the intro ends, and the rig: a camera that swings from beside
/// the truck to behind it while looking at it, and the hand-over that ends the cut-scene.
void placeIntro(Obj& group, const Course& c, const std::string& groupPath) {
    const auto route = routeOf(c);
    const glm::vec2 start = route[0];
    const glm::vec2 ahead = glm::normalize(route[1] - route[0]);
    const glm::vec2 side(ahead.y, -ahead.x);
    const glm::vec2 arrow = start + ahead * 22.0f;
    json guide = placed(prefab("prefabs/gameplay/route_arrow.json", "GuideArrow"), {arrow.x, 0, arrow.y},
                        yawOf(ahead));
    guide["active"] = false;
    group.child(guide);

    const glm::vec2 from = start + ahead * 14.0f + side * 16.0f;
    const glm::vec2 mid = start + side * 14.0f - ahead * 6.0f;
    const glm::vec2 to = start - ahead * 13.0f;
    const std::string camera = groupPath + "/IntroRig/Camera";
    Obj rig("IntroRig");
    rig.child(
        Obj("Camera")
            .pos({from.x, 7.0f, from.y})
            .comp(component("Camera", {{"depth", 5.0}}))
            .comp(component("LookAtTarget", {{"target", "/PlayerTruck"}, {"offset", vec({0, 1.5f, 0})}}))
            .comp(component("CutSceneMotion",
                            {{"target", camera},
                             {"points", json::array({vec({from.x, 7.0f, from.y}), vec({mid.x, 6.0f, mid.y}),
                                                     vec({to.x, 5.0f, to.y})})},
                             {"duration", 4.5},
                             {"faceMotion", false}})));
    rig.child(Obj("HandOver").comp(component("CutSceneControl", {{"Arrows", groupPath + "/GuideArrow"}})));
    group.child(rig);
}

void placeBriefing(Obj& group, const Course& c, int mode) {
    const std::string& line =
        mode == 2 && !c.objects.briefingTwo.empty() ? c.objects.briefingTwo : c.objects.briefing;
    if (line.empty()) return;
    // Canvas elements stand at their world position in canvas pixels: the offset undoes the
    // region's, so the line shows at the same place on every level.
    const glm::vec3 origin = regionOrigin(c.level);
    group.child(Obj("Briefing")
                    .pos({kBriefingAt.x - origin.x, kBriefingAt.y - origin.y, -origin.z})
                    .comp(text(""))
                    .comp(component("TextTypeWritter",
                                    {{"m_text", line}, {"m_characterInterval", kBriefingInterval}}))
                    .comp(component("BriefingFade", {{"showSeconds", kBriefingSeconds}})));
}

}  // namespace

bool beginsWithoutControls(int level, int mode) {
    if (level >= 3 && level <= 8) return false;
    if (level == 10) return false;
    if (mode == 1 && (level == 2 || level == 9)) return false;
    return true;
}

json finishLinePlacement(glm::vec3 position, float yaw) {
    return placed(prefab("prefabs/gameplay/finish_line.json", "FinishLine"), position, yaw);
}

void placeLevelObjects(Obj& level, const Course& c, int mode) {
    const std::string groupPath = fmt::format("/Levels/Mode{}/{}/LevelObjects", mode, levelName(c.level));
    const LevelObjectsPlan& plan = c.objects;
    Obj group("LevelObjects");
    // With a bay the finish line comes with the story's drop point (story_layout.cpp).
    if (plan.finish && !c.hasBay) {
        const auto [p, dir] = pointBeforeEnd(routeOf(c), *plan.finish);
        group.child(finishLinePlacement({p.x, 0, p.y}, yawOf(dir)));
    }
    placeAll(group, c, plan.water, "water_pool", "Water");
    placeAll(group, c, plan.crash, "crash_block", "CrashBlock");
    placeAll(group, c, plan.spikes, "spike_strip", "SpikeStrip");
    placeAll(group, c, plan.coins, "coin_pickup", "Coin");
    placeAll(group, c, plan.barriers, "barrier", "Barrier");
    placeAll(group, c, plan.gates, "yard_gate", "Gate");
    placeAll(group, c, plan.fans, "fan", "Fan");
    placeAll(group, c, plan.conveyors, "conveyor", "Conveyor");
    placeAll(group, c, plan.signs, "road_sign", "Sign");
    if (beginsWithoutControls(c.level, mode)) placeIntro(group, c, groupPath);
    placeBriefing(group, c, mode);
    level.child(group);
}

}  // namespace levelgen
