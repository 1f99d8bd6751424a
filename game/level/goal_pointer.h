#pragma once
// The guide to the current goal, on the driving screen: a box at the bottom edge of the view
// that names the goal, its distance and the side it lies on ("Bay  48 m  >>"), sliding
// towards that side. The goal is
// read from the mission script's state: the parking bay until the trailer is hooked up (its
// trigger is still active), then the drop point or the finish line that the hook-up
// revealed. The pointer hides while the level has no goal left, while the truck is frozen
// (cut-scenes, the finish), while the level's buttons are taken away (a finish camera, a
// crash) and while the pause, fail or completion panel shows.
//
// The bearing and the placement on the canvas are plain functions, tested without a scene.

#include "engine/core/component.h"
#include "engine/ui/ui.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

class GoalPointer : public eng::Component {
    ENG_COMPONENT(GoalPointer)
public:
    /// The box that moves along the view's edge; shown only while there is a goal.
    eng::Ref<eng::GameObject> pointer;
    /// The text in the box.
    eng::Ref<eng::Text> label;

    /// Where the goal lies seen from the truck, on the ground plane.
    struct Bearing {
        /// Degrees from the truck's heading to the goal, -180..180: positive to the right.
        float degrees = 0.0f;
        /// Metres to the goal.
        float distance = 0.0f;
    };
    /// Which side the pointer shows, from the bearing.
    enum class Side { Ahead, Right, Behind, Left };

    /// The goal's bearing from a truck at `truck` heading along `forward` (world +z is ahead
    /// at yaw 0, +x to its right).
    static Bearing bearing(const glm::vec3& truck, const glm::vec3& forward, const glm::vec3& goal);
    static Side sideOf(float degrees);
    /// The box's centre on the 1280x720 canvas: on a strip above the dashboard, in its middle
    /// for a goal ahead, towards the goal's side, at an end for a goal behind.
    static glm::vec2 canvasPosition(float degrees);
    /// The box's text: the goal's name, the whole metres and an arrow to the side.
    static std::string text(const std::string& goalName, const Bearing& b);

    /// The current goal of the level in play: its object and its name ("Bay", "Drop point",
    /// "Finish"), or none.
    struct Goal {
        eng::GameObject* object = nullptr;
        std::string name;
    };
    static std::optional<Goal> currentGoal();

    /// True while the pause, fail or completion panel of the level shows.
    static bool levelPanelShown();

    void LateUpdate() override;
    void reflect(eng::Fields& f) override;
};
