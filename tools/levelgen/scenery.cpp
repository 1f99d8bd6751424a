#include "tools/levelgen/scenery.h"

#include "tools/levelgen/level_layout.h"

#include <fmt/format.h>

namespace levelgen {

// Gives each course a region object at its region origin, so trees and hill are placed in
// course-local coordinates. Tree numbers restart per region, making their names unique only within
// it.
json environmentFile(const std::vector<Course>& all) {
    Obj env("Scenery");
    for (const Course& c : all) {
        Obj region(levelName(c.level));
        region.pos(regionOrigin(c.level));
        const glm::vec4 b = boundsOf(c);
        // Rows of trees beyond the road's reach on both sides of the course's box.
        int i = 0;
        // The bounds hold min x, min z, max x, max z. For z 0 to 100 the rows stand at -20, 20, 60
        // and 100, giving Tree00 to Tree07.
        for (float z = b.y - 20; z <= b.w + 20; z += 40.0f)
            for (float x : {b.x - 30.0f, b.z + 30.0f})
                region.child(
                    placed(prefab("prefabs/gameplay/tree.json", fmt::format("Tree{:02}", i++)), {x, 0, z}));
        region.child(Obj("Hill")
                         .pos({b.z + 120, -8, (b.y + b.w) * 0.5f})
                         .scale({120, 40, 160})
                         .comp(renderer("level_grass", "sphere")));
        env.child(region);
    }
    return json{{"objects", json::array({env.j})}};
}

}  // namespace levelgen
