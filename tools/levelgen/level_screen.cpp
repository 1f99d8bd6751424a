#include "tools/levelgen/level_screen.h"

namespace levelgen {

namespace {

/// The scale of large text: titles and the timer.
constexpr glm::vec3 kLarge{1.5f, 1.5f, 1.0f};

// The caption is a child with no position of its own, so it sits at the centre of the button or
// slider that owns it.
json uiLabel(const std::string& t) { return Obj("Label").comp(text(t)).j; }
json backdrop() { return component("Image", {{"sprite", "ui/panel"}}); }
// One argument serves both operations, so press and release speak of the same control.
json holdButton(const std::string& target, const std::string& type, const std::string& down,
                const std::string& up, const std::string& argument) {
    return component("HoldButton", {{"target", target},
                                    {"component", type},
                                    {"downOperation", down},
                                    {"upOperation", up},
                                    {"argument", argument}});
}
/// An on-screen driving control, held down with the pointer: MobileButtons.Press / Release.
json mobileHold(const std::string& control) {
    // The control's name travels as the argument, which lets a single Press and Release pair serve
    // gas, brake, left and right.
    return holdButton("/Canvas/DrivingCanvas", "MobileButtons", "Press", "Release", control);
}

/// A button that calls an operation of the level's flow controller.
json button(const std::string& operation, const std::string& argument = {}) {
    // Only the operation varies between buttons; target and component are fixed here, so a button
    // for another object needs a component of its own.
    return component("Button", {{"target", "/GameController"},
                                {"component", "GamePlay"},
                                {"operation", operation},
                                {"argument", argument}});
}

/// The panels' "Replay": plays the attempt back in the window.
json replayButton() {
    return component(
        "Button", {{"target", "/GameController"}, {"component", "ReplayRequest"}, {"operation", "Replay"}});
}

}  // namespace

Obj canvas() {
    Obj canvas("Canvas");
    Obj driving("DrivingCanvas");
    // The truck's driving controls start switched off (dashboard, driving buttons, the driving
    // camera's view and the truck's own switch): the mission script switches them on at the
    // start of most levels, the intro cut-scene on the others. The level's buttons and its
    // timer (ControlBtns) show from the start, so the countdown runs from the first frame.
    json dashboardDisplay =
        component("DashboardDisplay", {{"panel", "/Canvas/DrivingCanvas/Dashboard"},
                                       {"speedText", "/Canvas/DrivingCanvas/Dashboard/Speed"},
                                       {"gearText", "/Canvas/DrivingCanvas/Dashboard/Gear"}});
    dashboardDisplay["enabled"] = false;
    json mobileButtons =
        component("MobileButtons", {{"gasButton", "/Canvas/DrivingCanvas/Gas"},
                                    {"brakeButton", "/Canvas/DrivingCanvas/Brake"},
                                    {"leftButton", "/Canvas/DrivingCanvas/Left"},
                                    {"rightButton", "/Canvas/DrivingCanvas/Right"},
                                    {"steeringWheel", "/Canvas/DrivingCanvas/SteeringWheel"}});
    mobileButtons["enabled"] = false;
    driving.comp(dashboardDisplay).comp(mobileButtons);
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
    driving.child(Obj("Gas")
                      .pos({1190, 624, 0})
                      .scale({1.1f, 2.2f, 1})
                      .comp(mobileHold("gas"))
                      .comp(holdButton("/GameController", "GamePlay", "GasPress", "GasRelease", ""))
                      .child(uiLabel("GAS")));
    driving.child(Obj("Brake")
                      .pos({1068, 624, 0})
                      .scale({1.1f, 2.2f, 1})
                      .comp(mobileHold("brake"))
                      .child(uiLabel("BRAKE")));
    driving.child(
        Obj("Left").pos({90, 630, 0}).scale({1, 1.8f, 1}).comp(mobileHold("left")).child(uiLabel("<  LEFT")));
    driving.child(Obj("Right")
                      .pos({222, 630, 0})
                      .scale({1, 1.8f, 1})
                      .comp(mobileHold("right"))
                      .child(uiLabel("RIGHT  >")));
    // The wheel: dragged to turn, let go to spring back.
    driving.child(Obj("SteeringWheel")
                      .pos({300, 640, 0})
                      .comp(component("Slider", {{"value", 0.0},
                                                 {"minValue", -270.0},
                                                 {"maxValue", 270.0},
                                                 {"target", "/Canvas/DrivingCanvas"},
                                                 {"component", "MobileButtons"},
                                                 {"operation", "SetWheel"}}))
                      .comp(holdButton("/Canvas/DrivingCanvas", "MobileButtons", "", "Release", "wheel"))
                      .child(uiLabel("Wheel")));
    canvas.child(driving);
    Obj controls("ControlBtns");
    controls.child(Obj("Pause").pos({1210, 40, 0}).comp(button("Pause")).child(uiLabel("Pause")));
    controls.child(
        Obj("ChangeControl").pos({1075, 40, 0}).comp(button("ChangeControl")).child(uiLabel("Controls")));
    controls.child(Obj("Horn").pos({1190, 536, 0}).comp(button("HornPlay")).child(uiLabel("Horn")));
    // The timer sits with the driving controls: a finish takes them away, and the
    // completion keeps them away in both modes, so a completed level never fails later.
    // It stands low on the left, over the near ground: the chase camera looks down the road,
    // and its far end, with the goal on it, lies along the top of the view, where the box
    // would hide a distant goal marker wholly.
    Obj timerPanel("TimerPanel");
    timerPanel.pos({150, 520, 0}).comp(backdrop());
    timerPanel.comp(component("TimerTest", {{"levelTime", "/Canvas/ControlBtns/TimerPanel/LevelTime"},
                                            {"levelNo", "/Canvas/ControlBtns/TimerPanel/LevelNo"}}));
    timerPanel.child(Obj("LevelTime").pos({0, -16, 0}).scale(kLarge).comp(text("0")));
    timerPanel.child(Obj("LevelCaption").pos({-16, 18, 0}).comp(text("Level")));
    timerPanel.child(Obj("LevelNo").pos({22, 18, 0}).comp(text("1")));
    controls.child(timerPanel);
    canvas.child(controls);

    // The guide to the current goal: GoalPointer moves the box along the view's edge.
    canvas.child(Obj("GoalPointer")
                     .comp(component("GoalPointer", {{"pointer", "/Canvas/GoalPointer/Pointer"},
                                                     {"label", "/Canvas/GoalPointer/Pointer/Label"}}))
                     .child(Obj("Pointer")
                                .inactive()
                                .pos({640, 588, 0})
                                .comp(backdrop())
                                .child(Obj("Label").scale({1.3f, 1.3f, 1}).comp(text("")))));
    // The caption says what the number counts; the number keeps the mission script's texts.
    canvas.child(Obj("HitCounter")
                     .inactive()
                     .pos({100, 96, 0})
                     .comp(component("Image", {{"sprite", "hit_counter"}}))
                     .child(Obj("Caption").pos({-24, 0, 0}).comp(text("Hits left")))
                     .child(Obj("Count").pos({40, 0, 0}).comp(text(" 3"))));
    Obj modes("ModePanels");
    modes.child(Obj("OutdoorPanel")
                    .inactive()
                    .pos({90, 40, 0})
                    .comp(component("Panel"))
                    .child(Obj("Title").comp(text("Outdoor"))));
    modes.child(Obj("IndoorPanel")
                    .inactive()
                    .pos({90, 40, 0})
                    .comp(component("Panel"))
                    .child(Obj("Title").comp(text("Indoor"))));
    canvas.child(modes);

    Obj pause("PausePanel");
    pause.inactive().comp(component("Panel")).comp(backdrop());
    pause.child(Obj("Title").pos({640, 200, 0}).scale(kLarge).comp(text("Paused")));
    pause.child(Obj("Resume").pos({640, 270, 0}).comp(button("Resume")));
    pause.child(Obj("Restart").pos({640, 330, 0}).comp(button("Restart")));
    pause.child(Obj("Menu").pos({640, 390, 0}).comp(button("Menu")));
    pause.child(Obj("MusicSlider")
                    .pos({690, 460, 0})
                    .comp(component("Slider", {{"value", 1.0},
                                               {"target", "/GameController"},
                                               {"component", "GamePlay"},
                                               {"operation", "SetVolume"}}))
                    .child(uiLabel("Music")));
    pause.child(Obj("SfxSlider")
                    .pos({690, 510, 0})
                    .comp(component("Slider", {{"value", 1.0},
                                               {"target", "/GameController"},
                                               {"component", "GamePlay"},
                                               {"operation", "SetSfx"}}))
                    .child(uiLabel("Sound")));
    canvas.child(pause);

    Obj fail("LevelFailPanel");
    fail.inactive().comp(component("Panel")).comp(backdrop());
    fail.child(Obj("Title").pos({640, 290, 0}).scale(kLarge).comp(text("Level Failed")));
    // Why the level failed, written by the ending; empty until then.
    fail.child(Obj("Reason").pos({640, 334, 0}).comp(text("")));
    fail.child(Obj("Restart").pos({570, 380, 0}).comp(button("Restart")));
    fail.child(Obj("Menu").pos({710, 380, 0}).comp(button("Menu")));
    fail.child(Obj("Replay").pos({640, 440, 0}).comp(replayButton()));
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
    complete.child(Obj("Replay").pos({640, 500, 0}).comp(replayButton()));
    canvas.child(complete);
    return canvas;
}

}  // namespace levelgen
