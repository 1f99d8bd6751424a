#pragma once
// Keys and the pointer, sampled once per frame. Whoever drives the engine (the window's
// event loop, the scenario driver, a test) queues events on the `InputSystem` between
// frames; its `beginFrame` (phase 0 of `Engine::step`) turns them into the frame's state,
// so a key pressed between frames reads `getKeyDown` in exactly the next frame and
// `getKey` in every frame until it is released.
//
// Game code reads the state through the static `Input` functions; they reach the
// InputSystem of `Engine::current()` and read as nothing pressed when there is none.

#include "engine/core/engine.h"

#include <glm/glm.hpp>

#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

/// Key codes as ints: printable keys are their ASCII code (letters lower case), the others
/// follow the usual desktop numbering. 27 is the escape key, which is also the phone's back key.
struct KeyCode {
    static constexpr int None = 0;
    static constexpr int Backspace = 8;
    static constexpr int Tab = 9;
    static constexpr int Return = 13;
    static constexpr int Escape = 27;
    static constexpr int Space = 32;
    static constexpr int Alpha0 = '0', Alpha1 = '1', Alpha2 = '2', Alpha3 = '3', Alpha4 = '4';
    static constexpr int Alpha5 = '5', Alpha6 = '6', Alpha7 = '7', Alpha8 = '8', Alpha9 = '9';
    static constexpr int A = 'a', B = 'b', C = 'c', D = 'd', E = 'e', F = 'f', G = 'g', H = 'h', I = 'i';
    static constexpr int J = 'j', K = 'k', L = 'l', M = 'm', N = 'n', O = 'o', P = 'p', Q = 'q', R = 'r';
    static constexpr int S = 's', T = 't', U = 'u', V = 'v', W = 'w', X = 'x', Y = 'y', Z = 'z';
    static constexpr int Delete = 127;
    static constexpr int UpArrow = 273;
    static constexpr int DownArrow = 274;
    static constexpr int RightArrow = 275;
    static constexpr int LeftArrow = 276;
    static constexpr int RightShift = 303;
    static constexpr int LeftShift = 304;
    static constexpr int RightControl = 305;
    static constexpr int LeftControl = 306;
    static constexpr int RightAlt = 307;
    static constexpr int LeftAlt = 308;
};

/// Buttons of a game controller in the common layout (A the bottom face button, B the right
/// one, X the left, Y the top), numbered as SDL's game-controller API numbers them.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};
inline constexpr int kPadButtonCount = 15;
/// Axes of a game controller: the sticks in -1..1 (right and down positive), the triggers
/// in 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kPadAxisCount = 6;

/// A control on a game controller that an action can be bound to: a button, or one
/// direction of an axis.
struct PadControl {
    enum class Kind { None, Button, AxisPositive, AxisNegative };
    Kind kind = Kind::None;
    int index = 0;  ///< PadButton or PadAxis

    static PadControl button(PadButton b) { return {Kind::Button, static_cast<int>(b)}; }
    static PadControl axisPositive(PadAxis a) { return {Kind::AxisPositive, static_cast<int>(a)}; }
    static PadControl axisNegative(PadAxis a) { return {Kind::AxisNegative, static_cast<int>(a)}; }
    /// "A", "Start", "LeftX+", "LeftTrigger+" ...; "" for none.
    std::string name() const;
    /// The control of a name made by `name()`; none for an unknown name.
    static std::optional<PadControl> parse(const std::string& name);
    friend bool operator==(const PadControl&, const PadControl&) = default;
};

/// What an action is bound to: keys (any of them) and one controller control.
struct ActionBinding {
    std::vector<int> keys;
    PadControl pad;
    friend bool operator==(const ActionBinding&, const ActionBinding&) = default;
};

/// The player's actions by name ("Gas", "Pause" ...) and what they are bound to. Packages
/// declare their actions with default bindings when they register; the player's own
/// bindings replace the defaults, the keyboard's for every controller and the controller's
/// per controller (by its GUID). Process-wide, main thread.
class InputActions {
public:
    /// Declares `action` with its default binding; declaring it again changes the default.
    static void declare(const std::string& action, ActionBinding defaults);
    /// Every declared action, in declaration order.
    static std::vector<std::string> actions();
    static bool declared(const std::string& action);
    static ActionBinding defaults(const std::string& action);

    /// The keys `action` is bound to now.
    static std::vector<int> keys(const std::string& action);
    static void bindKeys(const std::string& action, std::vector<int> keys);
    /// The control of the controller with `guid` that `action` is bound to now.
    static PadControl pad(const std::string& action, const std::string& guid);
    static void bindPad(const std::string& action, const std::string& guid, PadControl control);
    /// The player's own keys for `action`, if rebound.
    static std::optional<std::vector<int>> reboundKeys(const std::string& action);
    /// The player's own controls for `action`, by controller GUID.
    static std::map<std::string, PadControl> reboundPads(const std::string& action);
    /// Every action back to its default, for the keyboard and every controller.
    static void resetToDefaults();
    /// Drops declarations and bindings (tests).
    static void clearForTests();
};

/// How far a stick or trigger must move before it counts, and where an action bound to it
/// counts as pressed.
inline constexpr float kPadDeadZone = 0.2f;
inline constexpr float kPadPressThreshold = 0.5f;

/// Input state of the current frame.
struct Input {
    /// Held during this frame.
    static bool getKey(int code);
    /// Went down since the previous frame (true in exactly one frame per press).
    static bool getKeyDown(int code);
    /// Went up since the previous frame.
    static bool getKeyUp(int code);
    /// Some key is held during this frame.
    static bool anyKey();

    /// Primary pointer (mouse or touch) position in window pixels, origin at the top left.
    static glm::vec2 pointerPosition();
    static bool getPointer();
    static bool getPointerDown();
    static bool getPointerUp();

    /// Game controllers, all connected ones together: a button held by any, the axis value
    /// of largest size.
    static bool getPadButton(PadButton button);
    static bool getPadButtonDown(PadButton button);
    static float padAxis(PadAxis axis);

    /// An action's strength in 0..1 this frame: 1 while a bound key is held, else how far its
    /// controller control is pressed (past the dead zone). 0 for an undeclared action.
    static float action(const std::string& name);
    /// The action was pressed in this frame: a bound key or button went down, or its axis
    /// crossed the press threshold.
    static bool actionDown(const std::string& name);
};

/// One queued input event as the InputSystem applies it at the start of a frame. Replays
/// record the events each frame applied and queue them again, in order, to play it back.
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        ReleaseNextFrame,
        PointerMove,
        PointerDown,
        PointerUp,
        ReleaseAll,
        PadButtonDown,
        PadButtonUp,
        PadAxisMove,
        PadRemoved
    };
    Kind kind = Kind::KeyDown;
    int code = 0;              ///< key code, PadButton or PadAxis
    glm::vec2 position{0.0f};  ///< pointer events, window pixels
    std::string device = {};   ///< controller GUID of pad events
    float value = 0.0f;        ///< axis value of PadAxisMove
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

/// Turns queued events into per-frame state. Add it with `engine.addSystem(...)`.
/// The queue functions are thread-safe; the state belongs to the main thread.
class InputSystem final : public EngineSystem {
public:
    void queueKeyDown(int code);
    void queueKeyUp(int code);
    /// Down in the next frame, released at the start of the frame after (the scenario's `key`).
    void pressKeyForOneFrame(int code);
    void queuePointerMove(glm::vec2 position);
    void queuePointerDown(glm::vec2 position);
    void queuePointerUp(glm::vec2 position);
    /// Releases everything held (the window lost focus), reported as key-ups next frame.
    void queueReleaseAll();
    /// A controller's button or axis changed; `device` is the controller's GUID.
    void queuePadButton(const std::string& device, PadButton button, bool down);
    void queuePadAxis(const std::string& device, PadAxis axis, float value);
    /// A controller was unplugged: what it held is let go.
    void queuePadRemoved(const std::string& device);
    /// Queues an event as recorded from `appliedEvents` (replays).
    void queueEvent(InputEvent event);
    /// The queued events the last `beginFrame` applied, in order.
    const std::vector<InputEvent>& appliedEvents() const { return applied_; }

    void beginFrame() override;

    bool key(int code) const { return held_.count(code) != 0; }
    bool keyDown(int code) const { return down_.count(code) != 0; }
    bool keyUp(int code) const { return up_.count(code) != 0; }
    bool anyKey() const { return !held_.empty(); }
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    bool pointer() const { return pointerHeld_; }
    bool pointerDown() const { return pointerDown_; }
    bool pointerUp() const { return pointerUp_; }
    bool padButton(PadButton b) const;
    bool padButtonDown(PadButton b) const;
    float padAxis(PadAxis a) const;
    /// The axis value of the frame before (for threshold crossings).
    float previousPadAxis(PadAxis a) const;
    /// GUID of the controller that last sent input; "" when none has.
    const std::string& activePad() const { return activePad_; }
    /// True when the latest input of any kind came from a controller.
    bool padIsLatest() const { return padIsLatest_; }

private:
    using Kind = InputEvent::Kind;
    using Event = InputEvent;
    struct PadState {
        std::array<bool, kPadButtonCount> held{};
        std::array<float, kPadAxisCount> axes{};
    };
    void apply(const Event& e);

    std::mutex mutex_;
    std::vector<Event> queue_;
    std::vector<Event> applied_;
    /// Keys pressed for one frame, released at the next beginFrame.
    std::vector<int> releaseNext_;

    std::set<int> held_, down_, up_;
    glm::vec2 pointerPosition_{0.0f};
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    std::map<std::string, PadState> pads_;
    std::array<bool, kPadButtonCount> padDown_{};
    std::array<float, kPadAxisCount> previousAxes_{};
    std::string activePad_;
    bool padIsLatest_ = false;
};

}  // namespace eng
