/*
 * Collects input events from any thread and turns them into one frame's state. The queue functions
 * append under the mutex; `beginFrame` clears the last frame's edges, carries out postponed key
 * releases, takes the whole queue and runs each event through `apply`. The getters read the result
 * without locking, so they belong on the thread that calls `beginFrame`. Events are applied in
 * queue order, since the outcome of a press and a release depends on it.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace eng {

void InputSystem::queueKeyDown(int code) {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::KeyDown, code});
}

void InputSystem::queueKeyUp(int code) {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::KeyUp, code});
}

void InputSystem::pressKeyForOneFrame(int code) {
    std::lock_guard lock(mutex_);
    // KeyDown cancels a pending release of its key, so the release must be queued second. Holding
    // the lock over both keeps another thread's event from landing between them.
    queue_.push_back({Kind::KeyDown, code});
    queue_.push_back({Kind::ReleaseNextFrame, code});
}

void InputSystem::queuePointerMove(glm::vec2 position) {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::PointerMove, 0, position});
}

void InputSystem::queuePointerDown(glm::vec2 position) {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::PointerDown, 0, position});
}

void InputSystem::queuePointerUp(glm::vec2 position) {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::PointerUp, 0, position});
}

void InputSystem::queueReleaseAll() {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::ReleaseAll});
}

void InputSystem::queuePadButton(const std::string& device, PadButton button, bool down) {
    std::lock_guard lock(mutex_);
    queue_.push_back({down ? Kind::PadButtonDown : Kind::PadButtonUp, static_cast<int>(button), {}, device});
}

void InputSystem::queuePadAxis(const std::string& device, PadAxis axis, float value) {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::PadAxisMove, static_cast<int>(axis), {}, device, value});
}

void InputSystem::queuePadRemoved(const std::string& device) {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::PadRemoved, 0, {}, device});
}

void InputSystem::queueEvent(InputEvent event) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(event));
}

bool InputSystem::padButton(PadButton b) const {
    const auto i = static_cast<size_t>(b);
    return i < kPadButtonCount &&
           std::any_of(pads_.begin(), pads_.end(), [&](const auto& p) { return p.second.held[i]; });
}

bool InputSystem::padButtonDown(PadButton b) const {
    const auto i = static_cast<size_t>(b);
    return i < kPadButtonCount && padDown_[i];
}

float InputSystem::padAxis(PadAxis a) const {
    const auto i = static_cast<size_t>(a);
    if (i >= kPadAxisCount) return 0.0f;
    // The value furthest from 0 wins with its sign kept: controllers at -0.8 and 0.3 give -0.8. On
    // a tie the first device in map order stays.
    float v = 0.0f;
    for (const auto& [device, pad] : pads_)
        if (std::abs(pad.axes[i]) > std::abs(v)) v = pad.axes[i];
    return v;
}

float InputSystem::previousPadAxis(PadAxis a) const {
    const auto i = static_cast<size_t>(a);
    return i < kPadAxisCount ? previousAxes_[i] : 0.0f;
}

void InputSystem::beginFrame() {
    down_.clear();
    up_.clear();
    pointerDown_ = pointerUp_ = false;
    padDown_.fill(false);
    // Must run before any event is applied, while `pads_` still holds the last frame's axes;
    // otherwise threshold crossings would go unseen.
    for (int a = 0; a < kPadAxisCount; ++a)
        previousAxes_[static_cast<size_t>(a)] = padAxis(static_cast<PadAxis>(a));

    // Keys pressed for one frame were held through the previous frame; release them first,
    // so a new press queued since then starts a fresh down.
    std::vector<int> releasing;
    // The swap empties the list, so each release runs once. `down_` is already clear here, so
    // `apply` lets the key go instead of postponing it again.
    releasing.swap(releaseNext_);
    for (int code : releasing) apply({Kind::KeyUp, code});

    std::vector<Event> events;
    {
        // The lock covers just the swap, so other threads aren't held up while events are applied;
        // what they queue meanwhile waits for the next frame.
        std::lock_guard lock(mutex_);
        events.swap(queue_);
    }
    for (const Event& e : events) apply(e);
    // The postponed releases above aren't recorded: replaying the same events produces them again.
    applied_ = std::move(events);
}

void InputSystem::apply(const Event& e) {
    switch (e.kind) {
        case Kind::KeyDown:
            // Pressed again after a quick tap: it stays held, with no release pending.
            std::erase(releaseNext_, e.code);
            // Repeats of a held key are not new presses.
            if (held_.insert(e.code).second) down_.insert(e.code);
            break;
        case Kind::KeyUp:
            // Pressed and released between two frames: held for this frame and let go in the
            // next, so a quick tap is seen by code that reads the held key.
            if (down_.count(e.code) != 0) {
                releaseNext_.push_back(e.code);
                break;
            }
            // A key held from an earlier frame that goes up and down again in one batch ends up
            // held, with both its up and down edges set.
            if (held_.erase(e.code) != 0) up_.insert(e.code);
            break;
        case Kind::ReleaseNextFrame: releaseNext_.push_back(e.code); break;
        case Kind::PointerMove: pointerPosition_ = e.position; break;
        case Kind::PointerDown:
            pointerPosition_ = e.position;
            if (!pointerHeld_) pointerDown_ = true;
            pointerHeld_ = true;
            break;
        case Kind::PointerUp:
            pointerPosition_ = e.position;
            // Unlike a key, a pointer pressed and released in one batch isn't stretched into the
            // next frame: down and up both read true and held reads false.
            if (pointerHeld_) pointerUp_ = true;
            pointerHeld_ = false;
            break;
        case Kind::ReleaseAll:
            for (int code : held_) up_.insert(code);
            held_.clear();
            if (pointerHeld_) pointerUp_ = true;
            pointerHeld_ = false;
            for (auto& [device, pad] : pads_) pad = PadState{};
            break;
        case Kind::PadButtonDown:
        case Kind::PadButtonUp: {
            if (e.code < 0 || e.code >= kPadButtonCount) break;
            const auto i = static_cast<size_t>(e.code);
            const bool down = e.kind == Kind::PadButtonDown;
            PadState& pad = pads_[e.device];
            // The edge is shared by all controllers but judged per controller, so a press on one
            // counts even while another holds the same button.
            if (down && !pad.held[i]) padDown_[i] = true;
            pad.held[i] = down;
            activePad_ = e.device;
            padIsLatest_ = true;
            break;
        }
        case Kind::PadAxisMove: {
            // Clamping would not remove a NaN, so non-finite values are dropped first and the axis
            // keeps its last value.
            if (e.code < 0 || e.code >= kPadAxisCount || !std::isfinite(e.value)) break;
            const float v = std::clamp(e.value, -1.0f, 1.0f);
            pads_[e.device].axes[static_cast<size_t>(e.code)] = v;
            // A stick resting near its centre is no sign that the player picked the controller up.
            if (std::abs(v) > kPadDeadZone) {
                activePad_ = e.device;
                padIsLatest_ = true;
            }
            break;
        }
        case Kind::PadRemoved: pads_.erase(e.device); break;
    }
    // Pointer moves and releases leave the flag as it was; a repeat of a held key clears it too.
    if (e.kind == Kind::KeyDown || e.kind == Kind::PointerDown) padIsLatest_ = false;
}

}  // namespace eng
