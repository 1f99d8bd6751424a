#include "tools/levelgen/hall_layout.h"

#include <fmt/format.h>

namespace levelgen {

namespace {

constexpr float kWallThickness = 0.6f;
constexpr float kRoofThickness = 0.4f;
/// Trusses span the hall's width (x), one every kTrussSpacing metres along it (z).
constexpr float kTrussSpacing = 32.0f;
constexpr float kTrussDepth = 1.8f;  // from the bottom chord to the top one, as models/hall_truss.glb
constexpr float kLampSpacing = 40.0f;

Obj part(const std::string& name, glm::vec3 position, glm::vec3 size, const std::string& material) {
    Obj o(name);
    o.pos(position).scale(size).comp(renderer(material));
    return o;
}

}  // namespace

void placeHall(Obj& level, const Course& c, float barrierHeight) {
    const glm::vec4 g = groundOf(c);
    const float width = g.z - g.x, depth = g.w - g.y;
    const glm::vec2 mid((g.x + g.z) * 0.5f, (g.y + g.w) * 0.5f);
    const float wallHeight = kHallHeight - barrierHeight;
    const float wallY = barrierHeight + wallHeight * 0.5f;
    Obj hall("Hall");
    hall.child(part("WallBack", {mid.x, wallY, g.y + kWallThickness * 0.5f},
                    {width, wallHeight, kWallThickness}, "level_hall_wall"));
    hall.child(part("WallFront", {mid.x, wallY, g.w - kWallThickness * 0.5f},
                    {width, wallHeight, kWallThickness}, "level_hall_wall"));
    hall.child(part("WallLeft", {g.x + kWallThickness * 0.5f, wallY, mid.y},
                    {kWallThickness, wallHeight, depth - 2 * kWallThickness}, "level_hall_wall"));
    hall.child(part("WallRight", {g.z - kWallThickness * 0.5f, wallY, mid.y},
                    {kWallThickness, wallHeight, depth - 2 * kWallThickness}, "level_hall_wall"));
    hall.child(part("Roof", {mid.x, kHallHeight + kRoofThickness * 0.5f, mid.y},
                    {width, kRoofThickness, depth}, "level_hall_roof"));

    // Each truss is one model stretched across the hall's width, with a row of lamps mounted
    // under its bottom chord.
    const float top = kHallHeight - 0.2f, bottom = top - kTrussDepth;
    Obj trusses("Trusses");
    int t = 0;
    for (float z = g.y + kTrussSpacing * 0.5f; z < g.w; z += kTrussSpacing, ++t) {
        Obj truss(fmt::format("Truss{:02}", t));
        truss.pos({mid.x, 0, z});
        truss.child(Obj("Frame")
                        .pos({0, bottom, 0})
                        .scale({width, 1.0f, 1.0f})
                        .comp(modelRenderer("level_hall_truss", "models/hall_truss.glb")));
        int l = 0;
        for (float x = -width * 0.5f + kLampSpacing * 0.5f; x < width * 0.5f; x += kLampSpacing)
            truss.child(Obj(fmt::format("Lamp{:02}", l++))
                            .pos({x, bottom - 0.125f, 0})
                            .comp(modelRenderer("level_hall_lamp", "models/hall_lamp.glb")));
        trusses.child(truss);
    }
    hall.child(trusses);
    // Rain stops at the roof: nothing falls inside the hall. The box runs from the floor's
    // top to just over the roof and the walls close it, so from inside nothing beyond it can
    // show (the land under the floor included) and the renderer leaves all that out.
    hall.child(Obj("RainShelter")
                   .pos({mid.x, (kHallHeight + 0.5f) * 0.5f, mid.y})
                   .scale({width, kHallHeight + 0.5f, depth})
                   .comp(component("RainShelter", {{"enclosed", true}})));
    level.child(hall);
}

}  // namespace levelgen
