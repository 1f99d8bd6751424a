#pragma once
// Turns the level scene, which holds every level of both modes, into the one level the
// player chose: the mode's environment and panel, the level object for MainMenu.levelNo
// (the others hidden), the player truck on the level's start marker, and the routine that
// gives the truck the chosen look.

#include "engine/core/component.h"

#include <vector>

class LevelSeletion : public eng::Component {
    ENG_COMPONENT(LevelSeletion)
public:
    using ObjectRef = eng::Ref<eng::GameObject>;

    // --- scene fields (level n at index n − 1) ----------------------------------------
    /// Level objects of mode 1 ("Outdoor") and mode 2 ("Indoor").
    std::vector<ObjectRef> levels;
    std::vector<ObjectRef> levelsTwo;
    /// Start markers of mode 1 and mode 2; only position and rotation are used.
    std::vector<ObjectRef> PlayerPos;
    std::vector<ObjectRef> PlayerPosTwo;
    /// [0] is activated in mode 1, [1] in mode 2.
    std::vector<ObjectRef> LevelModePanel;
    /// Scenery activated in mode 1 only.
    ObjectRef Environment;

    /// Levels each mode must hold: the unlock rule opens levels 1 to 10.
    static constexpr size_t kMinLevels = 10;

    /// The set-up itself; scheduled from Awake with a delay of 0, so it runs once, after
    /// every start routine of the scene.
    void selectLevel();
    /// The player truck's look: after 0.01 s its body takes the chosen truck's material
    /// and that truck's design is shown.
    eng::Sequence TruckChange();

    void Awake() override;
    void reflect(eng::Fields& f) override;
};
