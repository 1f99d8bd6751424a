/*
 * Presses or slides a UI control by the operation it is bound to. A plain type name is handed
 * straight to the engine's own lookup; a "/Path:Type" reference is resolved to one component
 * first, and the engine's candidates are then filtered down to those whose binding reaches that
 * component's object. The first candidate that can be used is operated, and when none can, the
 * error lists each one with its state.
 */
#include "app/automation/bound_controls.h"

#include "app/automation/field_path.h"
#include "engine/ui/ui.h"

#include <fmt/format.h>

#include <vector>

namespace app {

using namespace eng;

namespace {

/// The object a binding's operation runs on: its target, else the control's own object.
const GameObject* boundObject(const Component& control, const UiBinding& binding) {
    // A default reference means the binding names no target, so the operation runs on the
    // control's own object. A target that is set but yields null matches no object in reaching().
    if (static_cast<const RefBase&>(binding.target) == RefBase{}) return &control.gameObject();
    return binding.target.get();
}

// Works on its own copy of the list and keeps the engine's order, which decides the control that
// is used first. `binding` picks the binding to compare, since a hold button has two.
template <typename T, typename Binding>
std::vector<T*> reaching(std::vector<T*> controls, const GameObject& object, Binding&& binding) {
    std::erase_if(controls, [&](const T* c) { return boundObject(*c, binding(*c)) != &object; });
    return controls;
}

std::string describe(const std::string& component, const std::string& operation,
                     const std::optional<std::string>& argument) {
    if (!argument) return fmt::format("{}.{}", component, operation);
    return fmt::format("{}.{} \"{}\"", component, operation, *argument);
}

/// Why a control a player could not use is so.
template <typename T>
std::string unusableState(const T& c) {
    // The first reason that applies wins, so a disabled button on an inactive object reads
    // "inactive". Call it only for a control already found unusable: a usable one would come out
    // as "not interactable".
    return !c.gameObject().activeInHierarchy() ? "inactive" : !c.enabled() ? "disabled" : "not interactable";
}

std::string holdState(const HoldButton& h) {
    // A hold button can be usable and still refuse: pointerDown() when it is already held,
    // pointerUp() when it is not.
    if (!h.holdable()) return unusableState(h);
    return h.held() ? "already held" : "not held";
}

/// "/Path inactive, /Other not interactable": each control's path and why it was not used.
template <typename T, typename State>
void listUnusable(const std::vector<T*>& controls, State&& state, std::string& out) {
    for (const T* c : controls)
        out += fmt::format("{}{} {}", out.empty() ? "" : ", ", c->gameObject().path(), state(*c));
}

}  // namespace

Status pressBoundControl(Engine& engine, const std::string& component, const std::string& operation,
                         const std::optional<std::string>& argument) {
    // Without a path there is no particular object to match, so the engine's lookup by type is
    // enough.
    if (!component.starts_with('/')) return pressBoundButton(engine, component, operation, argument);
    const auto target = resolveComponent(engine, component);
    if (!target) return fail(target.error());
    const std::string type = (*target)->typeName();
    const GameObject& object = (*target)->gameObject();
    const std::string what = describe(component, operation, argument);

    const auto buttons = reaching(findBoundButtons(engine, type, operation, argument), object,
                                  [](const Button& b) { return b.binding(); });
    for (Button* b : buttons)
        if (b->clickable()) {
            b->click();
            return ok();
        }
    // The binding compared must be the one that carries the operation. If down and up share the
    // same operation, the down binding is the one looked at.
    const auto holds =
        reaching(findBoundHoldButtons(engine, type, operation, argument), object, [&](const HoldButton& h) {
            return h.downOperation() == operation ? h.downBinding() : h.upBinding();
        });
    // All presses are tried before any release. With the same operation on both, a button that is
    // not held goes down, and one that refuses the press can still be let go by the next loop.
    for (HoldButton* h : holds)
        if (h->downOperation() == operation && h->pointerDown()) return ok();
    for (HoldButton* h : holds)
        if (h->upOperation() == operation && h->pointerUp()) return ok();
    // Two different failures: nothing is bound to the operation on that object, or something is
    // but cannot be used now. Only the second has states to list.
    if (buttons.empty() && holds.empty()) return fail(fmt::format("no button is bound to {}", what));
    std::string why;
    listUnusable(
        buttons, [](const Button& b) { return unusableState(b); }, why);
    listUnusable(holds, holdState, why);
    return fail(fmt::format("no button bound to {} can be pressed ({})", what, why));
}

Status slideBoundControl(Engine& engine, const std::string& component, const std::string& operation,
                         float value) {
    if (!component.starts_with('/')) return slideBoundSlider(engine, component, operation, value);
    const auto target = resolveComponent(engine, component);
    if (!target) return fail(target.error());
    // The engine matches by type and operation only, so sliders aimed at other objects of the same
    // type have to be dropped here.
    const auto sliders = reaching(findBoundSliders(engine, (*target)->typeName(), operation),
                                  (*target)->gameObject(), [](const Slider& s) { return s.binding(); });
    for (Slider* s : sliders)
        if (s->slidable()) {
            s->setValue(value);
            return ok();
        }
    const std::string what = describe(component, operation, std::nullopt);
    if (sliders.empty()) return fail(fmt::format("no slider is bound to {}", what));
    std::string why;
    listUnusable(
        sliders, [](const Slider& sl) { return unusableState(sl); }, why);
    return fail(fmt::format("no slider bound to {} is active and interactable ({})", what, why));
}

}  // namespace app
