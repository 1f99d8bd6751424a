/*
 * Passes a click on to the bound operation, with the button's argument string, once the button has
 * been found clickable.
 */
#include "engine/ui/ui.h"
#include "engine/ui/ui_binding.h"
#include "engine/ui/ui_events.h"

namespace eng {

void Button::bind(GameObject* target, std::string component, std::string operation, std::string argument) {
    binding_.target = Ref<GameObject>(target);
    binding_.component = std::move(component);
    binding_.operation = std::move(operation);
    argument_ = std::move(argument);
}

bool Button::clickable() const { return interactable_ && isActiveAndEnabled(); }

bool Button::click() {
    if (!clickable()) return false;
    // Sent before the operation runs, so the notice goes out even when the call then fails.
    notifyUiAction({UiAction::Kind::Click, this});
    // No number goes along, only the text.
    return ui_detail::callBinding(*this, binding_, {argument_, std::nullopt});
}

void Button::reflect(Fields& f) {
    f.field("interactable", interactable_);
    f.field("target", binding_.target);
    f.field("component", binding_.component);
    f.field("operation", binding_.operation);
    f.field("argument", argument_);
}

}  // namespace eng
