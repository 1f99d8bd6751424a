#pragma once
// The on-screen driving controls: gas and brake pedals, left and right arrows and, in the
// steering-wheel mode, a wheel. Enabling the component shows the controls of the mode in
// force (MobileControllerMode); disabling it hides them and drops what they held, so they
// give no input. Every enabled MobileButtons feeds the player's vehicle.

#include "engine/core/component.h"

#include <string>
#include <vector>

/// What the on-screen controls ask of the vehicle, each in [0, 1] (steer in [-1, 1], right
/// positive).
struct DriveInput {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
};

/// Fields (all optional, each an object shown while its control is in use): `gasButton`,
/// `brakeButton`, `leftButton`, `rightButton`, `steeringWheel`; then `wheelMaxAngle`
/// (degrees the wheel turns for full lock, default 270) and `wheelReturnSpeed` (degrees per
/// second it turns back when let go, default 540).
///
/// The window's pointer handling or a binding calls `setHeld` / `setWheelAngle`; buttons
/// may bind the operations `Press(name)` and `Release(name)` with "gas", "brake", "left",
/// "right", and `SetWheel(degrees)` for a wheel slider. A slider on the wheel's object is
/// kept showing the wheel's angle as it turns back.
class MobileButtons : public eng::Component {
    ENG_COMPONENT(MobileButtons)
public:
    enum class Control { Gas, Brake, Left, Right, Wheel };

    eng::Ref<eng::GameObject> gasButton;
    eng::Ref<eng::GameObject> brakeButton;
    eng::Ref<eng::GameObject> leftButton;
    eng::Ref<eng::GameObject> rightButton;
    eng::Ref<eng::GameObject> steeringWheel;
    float wheelMaxAngle = 270.0f;
    float wheelReturnSpeed = 540.0f;

    /// Holds or lets go a control. Ignored while the component is not active and enabled,
    /// or for a control the current mode does not show.
    void setHeld(Control control, bool held);
    bool held(Control control) const;
    /// Turns the wheel to `degrees` (right positive) and holds it there until let go
    /// (`setHeld(Control::Wheel, false)`). Steering-wheel mode only.
    void setWheelAngle(float degrees);
    float wheelAngle() const { return wheelAngle_; }

    /// Hides every on-screen control of every MobileButtons while the player drives with the
    /// keyboard or a controller, and lets go what they held; false shows them again as the
    /// mode wants. It changes what is on screen only: enabling, the mode and the input from
    /// other sources work as before. Off by default (headless runs and scripts never set it).
    static void setTouchControlsHidden(bool hidden);
    static bool touchControlsHidden();

    /// This component's input now (zero while it is not active and enabled).
    DriveInput input() const;
    /// The sum of every enabled MobileButtons' input, clamped.
    static DriveInput combined();

    void Press(const std::string& name);
    void Release(const std::string& name);
    void SetWheel(float degrees);

    void reflect(eng::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void show();
    void hideAll();
    void releaseAll();
    static std::vector<MobileButtons*>& live();

    bool gas_ = false, brake_ = false, left_ = false, right_ = false, wheelHeld_ = false;
    float wheelAngle_ = 0.0f;
    int shownMode_ = -1;
    bool shownHidden_ = false;
};
