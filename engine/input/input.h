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

#include <mutex>
#include <set>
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

    void beginFrame() override;

    bool key(int code) const { return held_.count(code) != 0; }
    bool keyDown(int code) const { return down_.count(code) != 0; }
    bool keyUp(int code) const { return up_.count(code) != 0; }
    bool anyKey() const { return !held_.empty(); }
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    bool pointer() const { return pointerHeld_; }
    bool pointerDown() const { return pointerDown_; }
    bool pointerUp() const { return pointerUp_; }

private:
    enum class Kind { KeyDown, KeyUp, ReleaseNextFrame, PointerMove, PointerDown, PointerUp, ReleaseAll };
    struct Event {
        Kind kind;
        int code = 0;
        glm::vec2 position{0.0f};
    };
    void apply(const Event& e);

    std::mutex mutex_;
    std::vector<Event> queue_;
    /// Keys pressed for one frame, released at the next beginFrame.
    std::vector<int> releaseNext_;

    std::set<int> held_, down_, up_;
    glm::vec2 pointerPosition_{0.0f};
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
};

}  // namespace eng
