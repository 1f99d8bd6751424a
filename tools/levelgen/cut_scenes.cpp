#include "tools/levelgen/cut_scenes.h"

#include "tools/levelgen/course.h"

#include <fmt/format.h>

namespace levelgen {

json cutScenesFile() {
    Obj root("CutScenes");
    Obj studio("Studio");
    studio.pos(kStudio);
    studio.child(Obj("Floor").pos({0, -0.05f, 0}).scale({80, 0.1f, 80}).comp(renderer("level_concrete")));
    Obj truck("DummyTruck");
    truck.pos({0, 0, 25});
    Obj body("DummyBody");
    // The first truck's model until the chosen truck's design takes over (as on the player's).
    body.comp(modelRenderer("truck_body_1", "models/truck_1.glb", "Body"));
    for (int k = 1; k <= 4; ++k)
        body.child(Obj(fmt::format("DummyDesign{}", k))
                       .inactive()
                       .comp(modelRenderer(fmt::format("truck_body_{}", k),
                                           fmt::format("models/truck_{}.glb", k), "Body")));
    truck.child(body);
    truck.child(truckWheels());
    root.child(studio.child(truck));
    // Cut-scene c: its trailer in the studio, a camera looking on, and the dummy truck
    // reversing onto the trailer over the 5 s of the stage.
    // The kind the hook-up then switches on: Trailer[0], the tanker, for cut-scenes 0 to 3
    // (levels 1, 3, 4 and 5), Trailer[1], the box trailer, for 4 to 7.
    const bool tanker[8] = {true, true, true, true, false, false, false, false};
    for (int c = 0; c < 8; ++c) {
        Obj scene(fmt::format("AttachCutScene{}", c));
        scene.inactive().pos(kStudio);
        scene.comp(component("CutSceneMotion", {{"target", "/CutScenes/Studio/DummyTruck"},
                                                {"points", json::array({vec({0, 0, 25}), vec({0, 0, 11})})},
                                                {"duration", 5.0},
                                                {"faceMotion", false}}));
        scene.child(placed(
            prefab(tanker[c] ? "prefabs/gameplay/tanker_trailer.json" : "prefabs/gameplay/box_trailer.json",
                   "Trailer"),
            {0, 0, 0}));
        scene.child(Obj("Camera")
                        .pos({14, 6, 16})
                        .comp(component("Camera", {{"depth", 3.0}}))
                        .comp(component("LookAtTarget", {{"target", "/CutScenes/Studio/DummyTruck"},
                                                         {"offset", vec({0, 1, -6})}})));
        root.child(scene);
    }
    return json{{"objects", json::array({root.j})}};
}

}  // namespace levelgen
