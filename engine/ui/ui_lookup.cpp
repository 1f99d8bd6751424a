/*
 * Finds UI elements by the operation they are bound to and works them by that name, as if the
 * player had. The find functions scan the engine's components and return matches whether or not
 * they can be used. The press and slide functions then act on the first usable match and stop, or
 * return a failure that says why each match was refused. A press looks at click buttons first and
 * turns to hold buttons only when no click button is bound.
 */
#include "engine/ui/ui.h"
#include "engine/ui/ui_binding.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

#include <fmt/format.h>

namespace eng {

// The registry is a shared instance, so another UI component type needs its own line here to be
// added with these.
void registerUiComponents() {
    auto& registry = ComponentRegistry::instance();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<HoldButton>();
    registry.add<Slider>();
    registry.add<Image>();
    registry.add<Panel>();
}

namespace {

// Matches keep the order in which the engine lists its components, and that order decides which
// element the callers try first. Activity and enabled state are not filtered here, so that callers
// can report an unusable match instead of a missing one.
template <typename T, typename Match>
std::vector<T*> findElements(const Engine& engine, Match&& match) {
    std::vector<T*> out;
    for (Component* c : engine.allComponents(true))
        if (auto* t = dynamic_cast<T*>(c); t && match(*t)) out.push_back(t);
    return out;
}

// Gives Shop.Open without an argument and Shop.Open "cars" with one. An argument that is present
// but empty still prints its quotes.
std::string describeBinding(const std::string& componentType, const std::string& operation,
                            const std::optional<std::string>& argument) {
    if (!argument) return fmt::format("{}.{}", componentType, operation);
    return fmt::format("{}.{} \"{}\"", componentType, operation, *argument);
}

/// Why none of the found elements can be used, naming each one.
template <typename T>
std::string whyUnusable(const std::vector<T*>& found) {
    std::string out;
    for (const T* e : found) {
        // The order matters: an inactive object is reported as such even if its component is
        // disabled too. The last state is reached by elimination, so only elements already found
        // unusable belong in the list.
        const char* state = !e->gameObject().activeInHierarchy() ? "inactive"
                            : !e->enabled()                      ? "disabled"
                                                                 : "not interactable";
        out += fmt::format("{}{} {}", out.empty() ? "" : ", ", e->gameObject().path(), state);
    }
    return out;
}

}  // namespace

namespace {

/// The hold-button side of pressBoundButton: a pedal pressed down or let go by name.
[[nodiscard]] Status pressBoundHoldButton(const Engine& engine, const std::string& componentType,
                                          const std::string& operation,
                                          const std::optional<std::string>& argument,
                                          const std::string& what) {
    // The search returns buttons matching on either side, so each loop tests its own binding again
    // before it moves the pointer. Downs are tried on all of them before any up. When one
    // operation is bound to both sides, a first call presses the button, and a second, refused as
    // a down because it is held, lets it go.
    const auto found = findBoundHoldButtons(engine, componentType, operation, argument);
    for (HoldButton* h : found)
        if (ui_detail::bindsTo(h->downBinding(), componentType, operation) && h->pointerDown()) return ok();
    for (HoldButton* h : found)
        if (ui_detail::bindsTo(h->upBinding(), componentType, operation) && h->pointerUp()) return ok();
    // The caller comes here only when no click button matched either, so this message covers both
    // kinds.
    if (found.empty()) return fail(fmt::format("no button is bound to {}", what));
    std::string why;
    for (const HoldButton* h : found) {
        // A holdable one refused a down because it is held, or an up because it is not.
        const std::string state = h->holdable() ? fmt::format("{} {}", h->gameObject().path(),
                                                              h->held() ? "already held" : "not held")
                                                : whyUnusable(std::vector<const HoldButton*>{h});
        why += fmt::format("{}{}", why.empty() ? "" : ", ", state);
    }
    return fail(fmt::format("no button bound to {} can be pressed or let go ({})", what, why));
}

}  // namespace

std::vector<Button*> findBoundButtons(const Engine& engine, const std::string& componentType,
                                      const std::string& operation,
                                      const std::optional<std::string>& argument) {
    return findElements<Button>(engine, [&](const Button& b) {
        return ui_detail::bindsTo(b.binding(), componentType, operation) &&
               b.argument() == (argument ? *argument : std::string());
    });
}

std::vector<HoldButton*> findBoundHoldButtons(const Engine& engine, const std::string& componentType,
                                              const std::string& operation,
                                              const std::optional<std::string>& argument) {
    // A hold button counts once even when both of its sides match.
    return findElements<HoldButton>(engine, [&](const HoldButton& h) {
        return (ui_detail::bindsTo(h.downBinding(), componentType, operation) ||
                ui_detail::bindsTo(h.upBinding(), componentType, operation)) &&
               h.argument() == (argument ? *argument : std::string());
    });
}

std::vector<Slider*> findBoundSliders(const Engine& engine, const std::string& componentType,
                                      const std::string& operation) {
    return findElements<Slider>(
        engine, [&](const Slider& s) { return ui_detail::bindsTo(s.binding(), componentType, operation); });
}

Status pressBoundButton(const Engine& engine, const std::string& componentType, const std::string& operation,
                        const std::optional<std::string>& argument) {
    const auto found = findBoundButtons(engine, componentType, operation, argument);
    for (Button* b : found)
        if (b->clickable()) {
            b->click();
            return ok();
        }
    const std::string what = describeBinding(componentType, operation, argument);
    // A click button that is bound but unusable ends in the failure below, and hold buttons are
    // not tried in its place.
    if (found.empty()) return pressBoundHoldButton(engine, componentType, operation, argument, what);
    return fail(
        fmt::format("no button bound to {} is active and interactable ({})", what, whyUnusable(found)));
}

// Sliders are matched by component and operation alone. The value is handed to setValue as it is,
// with no range check here.
Status slideBoundSlider(const Engine& engine, const std::string& componentType, const std::string& operation,
                        float value) {
    const auto found = findBoundSliders(engine, componentType, operation);
    for (Slider* s : found)
        if (s->slidable()) {
            s->setValue(value);
            return ok();
        }
    const std::string what = describeBinding(componentType, operation, std::nullopt);
    if (found.empty()) return fail(fmt::format("no slider is bound to {}", what));
    return fail(
        fmt::format("no slider bound to {} is active and interactable ({})", what, whyUnusable(found)));
}

}  // namespace eng
