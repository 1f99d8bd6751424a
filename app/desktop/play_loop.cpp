/*
 * Advances the game by the real time between window frames, and holds it still while the window is
 * in the background and that setting is on. frame does the stepping and the sound pausing;
 * betweenFrames passes input to the shortcuts and navigation and shows or hides the touch
 * controls.
 */
#include "app/desktop/play_loop.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "game/frontend/key_shortcuts.h"
#include "platform/vehicle/mobile_buttons.h"
#include "platform/vehicle/vehicle_controller.h"

#include <initializer_list>

namespace app {

bool PlayLoop::frame(Clock::time_point now, bool inBackground) {
    const bool suspend = pauseInBackground_ && inBackground;
    if (suspend != suspended_) {
        suspended_ = suspend;
        eng::log(suspend ? "Window in the background: game paused" : "Window back: game resumed");
        // The time away is not game time: the first frame back counts one refresh.
        started_ = false;
    }
    if (!suspended_) {
        // After 40 seconds away `last_` is 40 seconds old, and using it would step the game by all
        // of that at once.
        const Clock::duration elapsed = started_ ? now - last_ : Clock::duration(kRefresh);
        started_ = true;
        last_ = now;
        engine_.step(std::chrono::duration<double>(elapsed).count());
    }
    // The engine is asked after the step, so a suspension that begins during it silences the sound
    // in the same frame.
    setSoundPaused(suspended_ || engine_.suspended());
    return !suspended_;
}

void PlayLoop::setSoundPaused(bool paused) {
    if (paused == soundPaused_) return;
    soundPaused_ = paused;
    eng::Audio::backend().setPaused(paused);
}

namespace {

/// The keys that drive the truck (VehicleController's keyboard input).
bool drivingKeyDown() {
    using eng::KeyCode;
    for (int key : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::W,
                    KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::Space})
        if (eng::Input::getKeyDown(key)) return true;
    return false;
}

}  // namespace

bool playerDriving(eng::Engine& engine) {
    for (eng::Component* c : engine.allComponents(false)) {
        const auto* truck = dynamic_cast<VehicleController*>(c);
        if (!truck || !truck->isActiveAndEnabled() || !truck->canControl) continue;
        const auto* body = truck->gameObject().getComponent<eng::Rigidbody>();
        if (body && !body->isKinematic) return true;
    }
    return false;
}

// The hidden state belongs to MobileButtons and not to the loop, so without this it would stay set
// after the loop is gone.
PlayLoop::~PlayLoop() { MobileButtons::setTouchControlsHidden(false); }

void PlayLoop::betweenFrames() {
    pressKeyShortcuts(engine_);
    navigation_.betweenFrames(engine_, playerDriving(engine_));
    if (!hideTouchControls_) return;
    // The pointer is asked first, so a press and a driving key in the same frame show the
    // controls.
    if (eng::Input::getPointerDown())
        MobileButtons::setTouchControlsHidden(false);
    else if (drivingKeyDown())
        MobileButtons::setTouchControlsHidden(true);
}

}  // namespace app
