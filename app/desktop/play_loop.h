#pragma once
// The player's frame in the window, apart from the window itself, so tests can run it: the
// game steps by the real time elapsed, except while the window is in the background (no
// focus, or minimised) when that option is on; then it stops stepping and the sound pauses,
// as a phone suspends an app, and it goes on where it stopped when the window comes back.
// While the engine steps a suspended frame (a full-screen ad is in front of the game, which
// the engine's systems decide) the frame is still stepped and drawn, and the sound pauses
// too.
// Between frames the desktop's key shortcuts press their controls, and the on-screen touch
// controls hide while the keyboard drives and come back at the next press of the mouse
// (when that option is on).

#include "engine/core/core.h"
#include "game/frontend/menu_navigation.h"

#include <chrono>

namespace app {

class PlayLoop {
public:
    using Clock = std::chrono::steady_clock;

    PlayLoop(eng::Engine& engine, bool pauseInBackground, bool hideTouchControls = true)
        : engine_(engine), pauseInBackground_(pauseInBackground), hideTouchControls_(hideTouchControls) {}
    /// Shows the touch controls again.
    ~PlayLoop();
    PlayLoop(const PlayLoop&) = delete;
    PlayLoop& operator=(const PlayLoop&) = delete;

    /// One frame at `now` with the window in the background or not. Steps the engine by the
    /// real time since the last frame it stepped (the first frame, and the first after a
    /// suspension, count one display refresh) unless suspended. Returns whether it stepped.
    bool frame(Clock::time_point now, bool inBackground);
    /// Between frames: presses the controls of the keys that went down in the last frame,
    /// moves through or presses the menu buttons (MenuNavigation) unless the player drives,
    /// and hides or shows the touch controls by what the player used in it.
    void betweenFrames();

    /// The next frame counts one display refresh, not the time since the last one (after the
    /// loop was left for a while, as for a replay).
    void restartClock() { started_ = false; }

    /// Suspended because the window is in the background.
    bool suspended() const { return suspended_; }
    /// The game's sound is paused: in the background, or while the engine is suspended.
    bool soundPaused() const { return soundPaused_; }
    bool pauseInBackground() const { return pauseInBackground_; }
    /// Turning the option off while suspended resumes at the next frame.
    void setPauseInBackground(bool on) { pauseInBackground_ = on; }

    /// The time a frame counts when there is no previous one to measure from.
    static constexpr std::chrono::microseconds kRefresh{16'667};

private:
    void setSoundPaused(bool paused);

    eng::Engine& engine_;
    bool pauseInBackground_;
    bool hideTouchControls_;
    bool suspended_ = false;
    bool soundPaused_ = false;
    bool started_ = false;
    Clock::time_point last_{};
    MenuNavigation navigation_;
};

/// True while the player has a truck in hand: an active truck that takes input and is not
/// frozen (a paused level freezes it).
bool playerDriving(eng::Engine& engine);

}  // namespace app
