#include "tools/levelgen/scenery.h"

#include "tools/levelgen/level_layout.h"

#include <fmt/format.h>

namespace levelgen {

json environmentFile(const std::vector<Course>& all) {
    Obj env("Scenery");
    for (const Course& c : all) {
        Obj region(levelName(c.level));
        region.pos(regionOrigin(c.level));
        const glm::vec4 b = boundsOf(c);
        // Rows of trees beyond the road's reach on both sides of the course's box, the kinds
        // taking turns.
        const char* const kinds[] = {"prefabs/gameplay/tree.json", "prefabs/gameplay/tree_pine.json",
                                     "prefabs/gameplay/tree_birch.json"};
        int i = 0;
        for (float z = b.y - 20; z <= b.w + 20; z += 40.0f)
            for (float x : {b.x - 30.0f, b.z + 30.0f}) {
                region.child(placed(prefab(kinds[i % 3], fmt::format("Tree{:02}", i)), {x, 0, z}));
                ++i;
            }
        // A few buildings further out, beyond the trees: an office, a house, a shed and a
        // filling station, all out of the truck's reach.
        const float midZ = (b.y + b.w) * 0.5f;
        region.child(Obj("Office")
                         .pos({b.x - 60, 0, midZ})
                         .rot({0, 90, 0})
                         .comp(modelRenderer("level_wall", "models/building_office.glb")));
        region.child(Obj("House")
                         .pos({b.x - 55, 0, b.y + 10})
                         .rot({0, 90, 0})
                         .comp(modelRenderer("level_wall", "models/building_house.glb")));
        region.child(Obj("Shed")
                         .pos({b.z + 55, 0, b.w - 15})
                         .rot({0, -90, 0})
                         .comp(modelRenderer("level_wall", "models/shed.glb")));
        region.child(Obj("FillingStation")
                         .pos({b.x - 60, 0, b.w - 20})
                         .rot({0, 90, 0})
                         .comp(modelRenderer("level_wall", "models/filling_station.glb")));
        // A fence along the house's yard.
        for (int k = 0; k < 4; ++k)
            region.child(Obj(fmt::format("Fence{}", k))
                             .pos({b.x - 48, 0, b.y + 4 + 4.0f * static_cast<float>(k)})
                             .rot({0, 90, 0})
                             .comp(modelRenderer("level_wall", "models/fence.glb")));
        // Street lights between the road's reach and the trees, facing the course, taking
        // turns from side to side.
        int light = 0;
        for (float z = b.y; z <= b.w; z += 60.0f) {
            const float side = light % 2 ? 1.0f : -1.0f;
            region.child(Obj(fmt::format("StreetLight{:02}", light++))
                             .pos({side < 0 ? b.x - 22 : b.z + 22, 0, z})
                             .rot({0, side < 0 ? 90.0f : -90.0f, 0})
                             .comp(modelRenderer("level_post", "models/street_light.glb")));
        }
        // A low hill on the horizon beyond the shed's side, 12 m high, its foot on the land.
        region.child(Obj("Hill")
                         .pos({b.z + 120, 0, (b.y + b.w) * 0.5f})
                         .scale({120, 12, 160})
                         .comp(modelRenderer("level_grass", "models/hill.glb")));
        env.child(region);
    }
    return json{{"objects", json::array({env.j})}};
}

}  // namespace levelgen
