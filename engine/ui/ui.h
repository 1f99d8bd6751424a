#pragma once
// Canvas elements as a model that works without a window: text labels, buttons, sliders,
// images and panels. The window mode draws this model; headless runs, the scenario driver
// and tests click and slide it directly.
//
// Buttons and sliders call a bound operation: a component type on a target object (the
// element's own object when no target is set) and one of the operations that component
// lists in `reflect(Fields&)`. Clicks and slider moves are delivered between frames by
// whoever drives the engine (window loop, scenario driver); `click()` and `setValue()` act
// at once when called. An error inside the bound operation (or a binding that names no
// component or operation) is logged with the element's path and ends only that call:
//
//   Error in Button on /Canvas/Menu/Play (Menu.Select): null reference: ...

#include "engine/core/component.h"
#include "engine/core/result.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace eng {

class Engine;

/// A text label. Field: `text`.
class Text : public Component {
    ENG_COMPONENT(Text)
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    void reflect(Fields& f) override;

private:
    std::string text_;
};

/// What a button or slider calls: `component` is the registered type name of a component on
/// `target` (unset: the element's own object), `operation` one of its reflected operations.
/// A target that was set and has since been destroyed is an error, never the own object.
struct UiBinding {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
};

/// A clickable button bound to one operation. Fields, in order: `interactable` (default
/// true), `target`, `component`, `operation`, `argument`.
///
/// The argument is passed according to the operation's declared argument: none, the
/// `argument` string as it is, or `argument` parsed as a number (a text that is not a
/// number is logged as the click's error). The scene does not say which: the operation does.
class Button : public Component {
    ENG_COMPONENT(Button)
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    /// Binds the button in code (scenes set the same fields). `target` null: own object.
    void bind(GameObject* target, std::string component, std::string operation, std::string argument = {});
    const UiBinding& binding() const { return binding_; }
    const std::string& argument() const { return argument_; }

    /// True when a player could click it: the component is enabled, its object active in
    /// hierarchy, and the button interactable.
    bool clickable() const;

    /// Clicks as a player would. Nothing happens unless `clickable()`. Otherwise the bound
    /// operation runs at once, guarded. Returns true when the operation ran to its end.
    bool click();

    void reflect(Fields& f) override;

private:
    bool interactable_ = true;
    UiBinding binding_;
    std::string argument_;
};

/// A control the player holds down, such as a pedal: pointer down calls `downOperation`,
/// pointer up calls `upOperation`, both on the same target component with the same
/// `argument` (passed as Button passes its own). Either operation may be left empty. An
/// object may carry several, which the pointer holds together (a pedal that both drives and
/// tells the level it is pressed). Fields, in order: `interactable` (default true), `target`,
/// `component`, `downOperation`, `upOperation`, `argument`.
class HoldButton : public Component {
    ENG_COMPONENT(HoldButton)
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    /// Binds in code (scenes set the same fields). `target` null: own object.
    void bind(GameObject* target, std::string component, std::string downOperation, std::string upOperation,
              std::string argument = {});
    const Ref<GameObject>& target() const { return target_; }
    const std::string& component() const { return component_; }
    const std::string& downOperation() const { return downOperation_; }
    const std::string& upOperation() const { return upOperation_; }
    const std::string& argument() const { return argument_; }
    /// The binding of one side, for lookups by operation.
    UiBinding downBinding() const { return {target_, component_, downOperation_}; }
    UiBinding upBinding() const { return {target_, component_, upOperation_}; }

    /// True when a player could press it: enabled, active in hierarchy and interactable.
    bool holdable() const;
    /// True between a pointer down that was taken and the pointer up that ends it.
    bool held() const { return held_; }

    /// The pointer goes down on it. Ignored unless `holdable()` and not already held;
    /// otherwise it is held from now and the down operation runs at once, guarded.
    /// Returns true when the press was taken.
    bool pointerDown();
    /// The pointer lets go. Ignored unless held; otherwise it is let go and the up
    /// operation runs, guarded, even if it stopped being holdable meanwhile, so nothing
    /// stays pressed. Returns true when it was held.
    bool pointerUp();

    void reflect(Fields& f) override;
    /// Hidden or switched off while held: lets go, so a pedal never sticks down. The up
    /// operation is skipped when its target is already gone (a scene being unloaded).
    void OnDisable() override;

private:
    bool call(const std::string& operation);

    bool interactable_ = true;
    Ref<GameObject> target_;
    std::string component_;
    std::string downOperation_;
    std::string upOperation_;
    std::string argument_;
    bool held_ = false;
};

/// A slider with a value in [minValue, maxValue] bound to an operation that takes the value.
/// Fields, in order: `value`, `minValue` (0), `maxValue` (1), `interactable` (true),
/// `target`, `component`, `operation`. Scene loading sets `value` without calling anything.
class Slider : public Component {
    ENG_COMPONENT(Slider)
public:
    float value() const { return value_; }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    /// Sets the range (swapped if given backwards) and clamps the stored value into it,
    /// without calling the bound operation.
    void setRange(float minValue, float maxValue);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    /// Binds the slider in code. The operation takes a float (or no argument).
    void bind(GameObject* target, std::string component, std::string operation);
    const UiBinding& binding() const { return binding_; }

    /// Clamps `v` into the range, stores it and calls the bound operation with the stored
    /// value, guarded; every call notifies, even when the value is unchanged. A NaN is
    /// ignored (logged, nothing stored). Returns true when the operation ran to its end.
    /// This is also what a player's move does; see `slidable()` for when a player can.
    bool setValue(float v);
    /// Clamps and stores without calling the bound operation.
    void setValueWithoutNotify(float v);

    /// True when a player could move it: enabled, active in hierarchy and interactable.
    bool slidable() const;

    void reflect(Fields& f) override;

private:
    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool interactable_ = true;
    UiBinding binding_;
};

/// A picture on the canvas. Fields: `sprite` (asset name), `color` (RGBA, default opaque
/// white), `fillAmount` (0..1, default 1: the share of the image drawn).
class Image : public Component {
    ENG_COMPONENT(Image)
public:
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = std::move(name); }
    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1; a NaN is ignored.
    void setFillAmount(float amount);

    void reflect(Fields& f) override;

private:
    std::string sprite_;
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    float fillAmount_ = 1.0f;
};

/// Marks an object as a panel: a group of elements shown and hidden together.
class Panel : public Component {
    ENG_COMPONENT(Panel)
};

/// Registers Text, Button, HoldButton, Slider, Image and Panel with the component registry.
void registerUiComponents();

// --- finding and driving elements by binding (the scenario driver's press and slide) ---

/// Every live button bound to `componentType`.`operation`, in scene order, also those on
/// inactive objects. With `argument` the button's argument must equal it; without, the
/// button must have an empty argument.
std::vector<Button*> findBoundButtons(const Engine& engine, const std::string& componentType,
                                      const std::string& operation,
                                      const std::optional<std::string>& argument = std::nullopt);
/// Every live slider bound to `componentType`.`operation`, in scene order.
std::vector<Slider*> findBoundSliders(const Engine& engine, const std::string& componentType,
                                      const std::string& operation);

/// Every live hold button whose down or up operation is `componentType`.`operation`, with
/// the argument as for `findBoundButtons`, in scene order, also those on inactive objects.
std::vector<HoldButton*> findBoundHoldButtons(const Engine& engine, const std::string& componentType,
                                              const std::string& operation,
                                              const std::optional<std::string>& argument = std::nullopt);

/// Clicks the first clickable button that `findBoundButtons` returns, as a player would.
/// With no such button, presses the first holdable hold button whose down operation it is,
/// or lets go the first held one whose up operation it is: a pedal pressed or released by
/// name. Fails, saying why, when no button could be pressed. An error inside the operation
/// itself is logged by the click and still counts as a press.
[[nodiscard]] Status pressBoundButton(const Engine& engine, const std::string& componentType,
                                      const std::string& operation,
                                      const std::optional<std::string>& argument = std::nullopt);
/// Moves the first slidable slider bound to the operation to `value`; like pressBoundButton.
[[nodiscard]] Status slideBoundSlider(const Engine& engine, const std::string& componentType,
                                      const std::string& operation, float value);

}  // namespace eng
