/*
 * Clamps values into the range before storing them, and calls the bound operation only through
 * setValue; changing the range or storing quietly calls nothing.
 */
#include "engine/ui/ui.h"
#include "engine/ui/ui_binding.h"
#include "engine/ui/ui_events.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Slider::setRange(float minValue, float maxValue) {
    // A NaN bound would defeat the ordering below, so the old range stays.
    if (std::isnan(minValue) || std::isnan(maxValue)) return;
    minValue_ = std::min(minValue, maxValue);
    maxValue_ = std::max(minValue, maxValue);
    // Clamping needs ordered bounds, so this follows the swap.
    value_ = std::clamp(value_, minValue_, maxValue_);
}

void Slider::bind(GameObject* target, std::string component, std::string operation) {
    binding_.target = Ref<GameObject>(target);
    binding_.component = std::move(component);
    binding_.operation = std::move(operation);
}

void Slider::setValueWithoutNotify(float v) {
    if (std::isnan(v)) return;
    // A scene may give the range backwards; clamp into it as if it were in order.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    value_ = std::clamp(v, lo, hi);
}

bool Slider::setValue(float v) {
    // Checked here as well as in the quiet setter, so that a NaN sends no notice and calls
    // nothing.
    if (std::isnan(v)) {
        logWarning("{}: ignored a value that is not a number", describe());
        return false;
    }
    setValueWithoutNotify(v);
    // Uses the stored value, not the argument: in a 0 to 1 range, 1.5 is reported and passed on as
    // 1.
    notifyUiAction({UiAction::Kind::Slide, this, value_});
    return ui_detail::callBinding(*this, binding_, {{}, value_});
}

bool Slider::slidable() const { return interactable_ && isActiveAndEnabled(); }

void Slider::reflect(Fields& f) {
    f.field("value", value_);
    f.field("minValue", minValue_);
    f.field("maxValue", maxValue_);
    f.field("interactable", interactable_);
    f.field("target", binding_.target);
    f.field("component", binding_.component);
    f.field("operation", binding_.operation);
}

}  // namespace eng
