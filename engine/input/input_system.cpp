#include "engine/input/input.h"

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

void InputSystem::beginFrame() {
    down_.clear();
    up_.clear();
    pointerDown_ = pointerUp_ = false;

    // Keys pressed for one frame were held through the previous frame; release them first,
    // so a new press queued since then starts a fresh down.
    std::vector<int> releasing;
    releasing.swap(releaseNext_);
    for (int code : releasing) apply({Kind::KeyUp, code});

    std::vector<Event> events;
    {
        std::lock_guard lock(mutex_);
        events.swap(queue_);
    }
    for (const Event& e : events) apply(e);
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
            if (held_.erase(e.code) != 0) up_.insert(e.code);
            break;
        case Kind::ReleaseNextFrame:
            releaseNext_.push_back(e.code);
            break;
        case Kind::PointerMove:
            pointerPosition_ = e.position;
            break;
        case Kind::PointerDown:
            pointerPosition_ = e.position;
            if (!pointerHeld_) pointerDown_ = true;
            pointerHeld_ = true;
            break;
        case Kind::PointerUp:
            pointerPosition_ = e.position;
            if (pointerHeld_) pointerUp_ = true;
            pointerHeld_ = false;
            break;
        case Kind::ReleaseAll:
            for (int code : held_) up_.insert(code);
            held_.clear();
            if (pointerHeld_) pointerUp_ = true;
            pointerHeld_ = false;
            break;
    }
}

}  // namespace eng
