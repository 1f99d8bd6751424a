/*
 * Builds the JSON of the gameplay scene and gives the level files their names. sceneFile gathers
 * the top-level objects into one array: some are built here, others come from prefabs or are
 * included from other level files. Objects refer to each other by path strings such as
 * "/Canvas/PausePanel", so a name given in one place must match the paths written in another. The
 * courses supply only their level numbers; the layout of each level stays in its own file.
 */
#include "tools/levelgen/gameplay_scene.h"

#include "tools/levelgen/level_layout.h"
#include "tools/levelgen/level_screen.h"

#include <fmt/format.h>

namespace levelgen {

namespace {

/// ["<prefix>0", "<prefix>1", ...]: the paths of an array of numbered objects.
json paths(const std::string& prefix, int n) {
    // Counts from 0: the prefix "/Story/Arrow" with n = 3 gives Arrow0, Arrow1 and Arrow2.
    // Starting from an explicit array keeps the result an array, not null, when n is 0.
    json a = json::array();
    for (int i = 0; i < n; ++i) a.push_back(fmt::format("{}{}", prefix, i));
    return a;
}

}  // namespace

std::string levelFile(int mode, int level) {
    // The level is padded to two digits: mode 1, level 3 gives "levels/mode1/level_03.json". The
    // scene includes levels by this path, so the files must be stored under the same name.
    return fmt::format("levels/mode{}/level_{:02}.json", mode, level);
}

json sceneFile(const std::vector<Course>& all) {
    json objects = json::array();

    Obj controller("GameController");
    // The "/GameController/..." paths point at the children added below, so renaming one of those
    // means changing its path here.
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
                                           {"CoinCountSound", "/GameController/CoinCount"},
                                           {"failReasonText", "/Canvas/LevelFailPanel/Reason"}}));
    controller.comp(component("MobileButtons"));
    controller.child(Obj("Music").comp(sound("level_music", true, true)));
    controller.child(Obj("BtnTap").comp(sound("button_tap")));
    controller.child(Obj("Horn").comp(sound("horn")));
    controller.child(Obj("CoinCount").comp(sound("coin_count")));
    objects.push_back(controller.j);

    Obj setup("LevelSetup");
    // Four parallel lists filled in one pass: the same index in each stands for the same course,
    // in the order of `all`.
    json levels1 = json::array(), levels2 = json::array(), starts1 = json::array(), starts2 = json::array();
    for (const Course& c : all) {
        const int n = c.level;
        levels1.push_back(fmt::format("/Levels/Mode1/{}", levelName(n)));
        levels2.push_back(fmt::format("/Levels/Mode2/{}", levelName(n)));
        starts1.push_back(fmt::format("/Levels/Mode1/{}/Start", levelName(n)));
        starts2.push_back(fmt::format("/Levels/Mode2/{}/Start", levelName(n)));
    }
    setup.comp(
        component("LevelSeletion", {{"levels", levels1},
                                    {"levelsTwo", levels2},
                                    {"PlayerPos", starts1},
                                    {"PlayerPosTwo", starts2},
                                    {"LevelModePanel", json::array({"/Canvas/ModePanels/OutdoorPanel",
                                                                    "/Canvas/ModePanels/IndoorPanel"})},
                                    {"Environment", "/Environment"}}));
    // Both paths name top-level objects added further down, the truck and the camera prefabs;
    // their names there must stay the same.
    setup.comp(component("TruckLoad", {{"Truck1", "/PlayerTruck"}, {"Cam", "/DrivingCamera"}}));
    objects.push_back(setup.j);

    objects.push_back(Obj("Sun")
                          .pos({0, 100, 0})
                          .rot({50, -30, 0})
                          .comp(component("Light", {{"lightType", "Directional"}, {"intensity", 1.0}}))
                          .j);

    Obj environment("Environment");
    // The wrapper is what is switched off and what "/Environment" above refers to; the included
    // content hangs below it.
    environment.inactive().child(include("levels/environment.json"));
    objects.push_back(environment.j);

    Obj levels("Levels");
    for (int mode = 1; mode <= kModeCount; ++mode) {
        // The names Mode1 and Mode2 are part of the level and start paths handed to LevelSeletion
        // above. Modes count from 1, as in levelFile.
        Obj m(fmt::format("Mode{}", mode));
        for (const Course& c : all) m.child(include(levelFile(mode, c.level)));
        levels.child(m);
    }
    objects.push_back(levels.j);
    objects.push_back(include("levels/story.json"));
    objects.push_back(include("levels/cut_scenes.json"));

    json truck = prefab("prefabs/gameplay/player_truck.json", "PlayerTruck");
    truck["position"] = vec({0, 0.1f, 0});
    // Values for the prefab's components, keyed by component name. The counts passed to paths()
    // must match the numbered objects that exist: cutScenesFile, for one, makes AttachCutScene0 to
    // AttachCutScene7, hence 8. The four DummyDesign paths are written out because they count from
    // 1, while paths() counts from 0.
    truck["fields"] = {
        {"PlayerCollisionControl",
         {{"Trailer", json::array({"/Trailer0", "/Trailer1"})},
          {"Truck", json::array({"/Story/FillingTruck"})},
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

    // The trailers the truck hauls, bodies of their own beside it: coupled to its fifth wheel
    // while switched on, parked and hidden while off.
    // Trailer[0] is the tanker (the filling levels haul it), Trailer[1] the box trailer.
    const char* hauled[] = {"prefabs/gameplay/hauled_tanker_trailer.json",
                            "prefabs/gameplay/hauled_box_trailer.json"};
    // The index ties three things together: the prefab in `hauled`, the object name, and the place
    // in the truck's "Trailer" list above. Swapping the prefabs would put the box trailer where
    // index 0 means the tanker.
    for (int i = 0; i < 2; ++i) {
        json trailer = prefab(hauled[i], fmt::format("Trailer{}", i));
        trailer["active"] = false;
        // Same height as the truck and 7.2 m behind its origin along z.
        trailer["position"] = vec({0, 0.1f, -7.2f});
        trailer["fields"] = {{"TrailerHitch",
                              {{"truck", "/PlayerTruck"},
                               {"crashGuard", "/PlayerTruck/GrilleGuard"},
                               {"truckLights", "/PlayerTruck/HeadLights"}}}};
        objects.push_back(trailer);
    }

    objects.push_back(prefab("prefabs/gameplay/driving_camera.json", "DrivingCamera"));
    objects.push_back(canvas().j);

    json scene;
    // The doubled braces make an object with the key "ambient"; json::array keeps the four numbers
    // a plain list.
    scene["settings"] = {{"ambient", json::array({0.6, 0.62, 0.68, 1.0})}};
    scene["objects"] = objects;
    return scene;
}

}  // namespace levelgen
