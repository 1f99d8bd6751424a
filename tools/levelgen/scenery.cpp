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
        region.child(Obj("Hill")
                         .pos({b.z + 120, -8, (b.y + b.w) * 0.5f})
                         .scale({120, 40, 160})
                         .comp(renderer("level_grass", "sphere")));
        env.child(region);
    }
    return json{{"objects", json::array({env.j})}};
}

}  // namespace levelgen
