/*
 * Keeps one held flag that pairs each accepted press with a single release, whether that comes
 * from the pointer or from the component being disabled.
 */
#include "engine/ui/ui.h"
#include "engine/ui/ui_binding.h"
#include "engine/ui/ui_events.h"

namespace eng {

void HoldButton::bind(GameObject* target, std::string component, std::string downOperation,
                      std::string upOperation, std::string argument) {
    target_ = Ref<GameObject>(target);
    component_ = std::move(component);
    downOperation_ = std::move(downOperation);
    upOperation_ = std::move(upOperation);
    argument_ = std::move(argument);
}

bool HoldButton::holdable() const { return interactable_ && isActiveAndEnabled(); }

bool HoldButton::call(const std::string& operation) {
    // A side left unbound counts as success, without looking up a target.
    if (operation.empty()) return true;
    return ui_detail::callBinding(*this, {target_, component_, operation}, {argument_, std::nullopt});
}

bool HoldButton::pointerDown() {
    if (held_ || !holdable()) return false;
    held_ = true;
    notifyUiAction({UiAction::Kind::HoldDown, this});
    // The result is dropped: the press stands even when the operation fails.
    call(downOperation_);
    return true;
}

bool HoldButton::pointerUp() {
    if (!held_) return false;
    // Cleared before the call, so if the up operation disables this object, OnDisable finds
    // nothing held and does not run it twice.
    held_ = false;
    notifyUiAction({UiAction::Kind::HoldUp, this});
    call(upOperation_);
    return true;
}

void HoldButton::OnDisable() {
    if (!held_) return;
    // A reference never set equals the empty one and means the own object; one that was set but
    // yields null has lost its target.
    const bool targetGone = static_cast<const RefBase&>(target_) != RefBase{} && !target_.get();
    if (targetGone) {
        held_ = false;
        return;
    }
    pointerUp();
}

void HoldButton::reflect(Fields& f) {
    f.field("interactable", interactable_);
    f.field("target", target_);
    f.field("component", component_);
    f.field("downOperation", downOperation_);
    f.field("upOperation", upOperation_);
    f.field("argument", argument_);
}

}  // namespace eng
