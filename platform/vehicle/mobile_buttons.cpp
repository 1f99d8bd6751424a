/*
 * Turns touches on the driving controls into a DriveInput. Presses arrive through setHeld and
 * setWheelAngle, or by name through Press, Release and SetWheel, and are kept as flags and an
 * angle that input() converts when asked. Components enter a shared list in OnEnable and leave it
 * in OnDisable, and combined() merges the input of those in the list. Update compares the mode and
 * the hidden flag with what show() last applied, so a change to either reaches the screen at the
 * next update.
 */
#include "platform/vehicle/mobile_buttons.h"

#include "engine/core/time.h"
#include "engine/ui/ui.h"
#include "platform/vehicle/mobile_controller_mode.h"

#include <algorithm>
#include <cmath>

namespace {

/// Shows or hides a control's object; never the component's own object or one above it,
/// which would switch the component itself off.
void showObject(const eng::Component& self, const eng::Ref<eng::GameObject>& ref, bool on) {
    eng::GameObject* o = ref.get();
    if (!o) return;
    for (const eng::GameObject* p = &self.gameObject(); p; p = p->parent())
        if (p == o) return;
    o->setActive(on);
}

bool wheelMode() { return MobileControllerMode::current() == MobileControllerMode::SteeringWheel; }

bool& hiddenForKeys() {
    static bool hidden = false;
    return hidden;
}

}  // namespace

// The list holds plain pointers and owns nothing, so a component has to leave it in OnDisable
// before it is destroyed.
std::vector<MobileButtons*>& MobileButtons::live() {
    static std::vector<MobileButtons*> all;
    return all;
}

void MobileButtons::reflect(eng::Fields& f) {
    f.field("gasButton", gasButton)
        .field("brakeButton", brakeButton)
        .field("leftButton", leftButton)
        .field("rightButton", rightButton)
        .field("steeringWheel", steeringWheel)
        .field("wheelMaxAngle", wheelMaxAngle)
        .field("wheelReturnSpeed", wheelReturnSpeed);
    f.op("Press", &MobileButtons::Press)
        .op("Release", &MobileButtons::Release)
        .op("SetWheel", &MobileButtons::SetWheel);
}

void MobileButtons::Awake() {
    // The scene holds every control active; which ones show is decided when the component is
    // enabled. A level that switches the controls off before that (an intro cut-scene) shows
    // none of them until it hands the truck over.
    hideAll();
}

void MobileButtons::OnEnable() {
    auto& all = live();
    // A second entry would count this component's steer twice in combined(), which adds steer up.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    show();
}

void MobileButtons::OnDisable() {
    std::erase(live(), this);
    // Held controls have to be dropped here, because setHeld ignores a release that comes while
    // the component is disabled.
    releaseAll();
    hideAll();
}

void MobileButtons::setTouchControlsHidden(bool hidden) { hiddenForKeys() = hidden; }

bool MobileButtons::touchControlsHidden() { return hiddenForKeys(); }

void MobileButtons::Update() {
    if (shownMode_ != static_cast<int>(MobileControllerMode::current()) || shownHidden_ != hiddenForKeys())
        show();
    if (!wheelHeld_ && wheelAngle_ != 0.0f) {
        // Unscaled time turns the wheel back at the same rate whatever the time scale. At 540
        // degrees per second a 0.02 s frame gives a step of 10.8 degrees. A negative speed counts
        // as 0, or it would drive the wheel away from the centre.
        const float step = std::max(wheelReturnSpeed, 0.0f) * eng::Time::unscaledDeltaTime();
        // Within one step of the centre the angle becomes exactly 0; subtracting a full step there
        // would overshoot and swing from side to side.
        wheelAngle_ = std::abs(wheelAngle_) <= step ? 0.0f : wheelAngle_ - std::copysign(step, wheelAngle_);
    }
    if (eng::GameObject* wheel = steeringWheel.get()) {
        // The angle is positive to the right, while the rotation about z takes the opposite sign.
        wheel->transform().setLocalEulerAngles({0, 0, -wheelAngle_});
        // A wheel drawn as a slider shows the angle, also while it turns back.
        if (eng::Slider* slider = wheel->getComponent<eng::Slider>())
            slider->setValueWithoutNotify(wheelAngle_);
    }
}

void MobileButtons::show() {
    const bool wheel = wheelMode();
    const bool visible = !hiddenForKeys();
    // These two records are what Update checks; left stale, they would make it call show() again
    // in each update.
    shownMode_ = static_cast<int>(MobileControllerMode::current());
    shownHidden_ = !visible;
    showObject(*this, gasButton, visible);
    showObject(*this, brakeButton, visible);
    showObject(*this, leftButton, visible && !wheel);
    showObject(*this, rightButton, visible && !wheel);
    showObject(*this, steeringWheel, visible && wheel);
    // Hidden controls cannot be let go by the player: let go of them now.
    if (!visible) releaseAll();
    // Controls the new mode hides let go.
    if (wheel)
        left_ = right_ = false;
    else {
        wheelHeld_ = false;
        // Centred at once, without the gradual return in Update, so no old angle is left when the
        // wheel mode comes back.
        wheelAngle_ = 0.0f;
    }
}

void MobileButtons::hideAll() {
    showObject(*this, gasButton, false);
    showObject(*this, brakeButton, false);
    showObject(*this, leftButton, false);
    showObject(*this, rightButton, false);
    showObject(*this, steeringWheel, false);
    // -1 equals no mode value, so the controls count as not shown until show() runs again.
    shownMode_ = -1;
}

void MobileButtons::releaseAll() {
    gas_ = brake_ = left_ = right_ = wheelHeld_ = false;
    wheelAngle_ = 0.0f;
}

void MobileButtons::setHeld(Control control, bool held) {
    if (!isActiveAndEnabled()) return;
    const bool wheel = wheelMode();
    switch (control) {
        case Control::Gas: gas_ = held; break;
        case Control::Brake: brake_ = held; break;
        // A press in wheel mode stores false, while a release clears the flag in either mode.
        case Control::Left: left_ = held && !wheel; break;
        case Control::Right: right_ = held && !wheel; break;
        case Control::Wheel: wheelHeld_ = held && wheel; break;
    }
}

bool MobileButtons::held(Control control) const {
    switch (control) {
        case Control::Gas: return gas_;
        case Control::Brake: return brake_;
        case Control::Left: return left_;
        case Control::Right: return right_;
        case Control::Wheel: return wheelHeld_;
    }
    return false;
}

void MobileButtons::setWheelAngle(float degrees) {
    // A NaN would pass through the clamp below and end up in the steer value, so non-finite angles
    // are dropped and the old angle stays.
    if (!isActiveAndEnabled() || !wheelMode() || !std::isfinite(degrees)) return;
    // The absolute value keeps the lower bound of the clamp below the upper one when wheelMaxAngle
    // is negative.
    const float limit = std::abs(wheelMaxAngle);
    wheelAngle_ = std::clamp(degrees, -limit, limit);
    // Marking the wheel as held stops Update from turning it back until it is released.
    wheelHeld_ = true;
}

DriveInput MobileButtons::input() const {
    DriveInput in;
    if (!isActiveAndEnabled()) return in;
    in.throttle = gas_ ? 1.0f : 0.0f;
    in.brake = brake_ ? 1.0f : 0.0f;
    // The wheel gives its share of full lock: 135 of 270 degrees is 0.5. The clamp still matters
    // because wheelMaxAngle may shrink after the angle was stored, and a maximum of 0 steers
    // straight. Both arrows together cancel to 0.
    if (wheelMode())
        in.steer =
            wheelMaxAngle != 0.0f ? std::clamp(wheelAngle_ / std::abs(wheelMaxAngle), -1.0f, 1.0f) : 0.0f;
    else
        in.steer = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
    return in;
}

DriveInput MobileButtons::combined() {
    DriveInput sum;
    for (const MobileButtons* b : live()) {
        const DriveInput in = b->input();
        // Pedals take the strongest press, while steer adds up and is clamped after the loop: two
        // rights give 2, cut to 1, and a left with a right gives 0.
        sum.throttle = std::max(sum.throttle, in.throttle);
        sum.brake = std::max(sum.brake, in.brake);
        sum.steer += in.steer;
    }
    sum.steer = std::clamp(sum.steer, -1.0f, 1.0f);
    return sum;
}

namespace {
// Matches the exact lower-case name. On false `out` is left unset, so callers must test the result
// before reading it.
bool controlNamed(const std::string& name, MobileButtons::Control& out) {
    if (name == "gas")
        out = MobileButtons::Control::Gas;
    else if (name == "brake")
        out = MobileButtons::Control::Brake;
    else if (name == "left")
        out = MobileButtons::Control::Left;
    else if (name == "right")
        out = MobileButtons::Control::Right;
    else if (name == "wheel")
        out = MobileButtons::Control::Wheel;
    else
        return false;
    return true;
}
}  // namespace

void MobileButtons::Press(const std::string& name) {
    Control c;
    if (controlNamed(name, c)) setHeld(c, true);
}

void MobileButtons::Release(const std::string& name) {
    Control c;
    if (controlNamed(name, c)) setHeld(c, false);
}

// This also holds the wheel, so a binding has to send Release with "wheel" before it turns back.
void MobileButtons::SetWheel(float degrees) { setWheelAngle(degrees); }
