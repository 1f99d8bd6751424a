#pragma once
// The SDL2 window and its OpenGL 3.3 core context. Internal to the back ends.
//
// init / shutdown around the window's life; per frame processEvent for each polled event
// (done by GameWindow), then present.

#include "engine/backends/backends.h"
#include "engine/core/result.h"

#include <SDL.h>

#include <string>

namespace eng {

class SdlWindow {
public:
    /// Starts SDL's video, opens the window and makes its GL context current. Fails with SDL's
    /// reason when there is no display or no OpenGL 3.3 core.
    [[nodiscard]] Status init(const WindowDef& def);
    void shutdown();
    /// Next pending event, if any.
    bool pollEvent(SDL_Event& event) { return SDL_PollEvent(&event) != 0; }
    void present();
    /// Desktop full screen on or off; false when SDL refused.
    bool setFullScreen(bool on);
    bool fullScreen() const;
    /// Leaves full screen and gives the window `size` (screen coordinates, at least 1x1).
    void setWindowSize(glm::ivec2 size);
    /// The size (screen coordinates) of the window when not full screen.
    glm::ivec2 windowedSize() const;
    /// Follows the window events that change the background state and the windowed size.
    /// Returns true when the background state changed.
    bool trackWindowEvent(const SDL_WindowEvent& event);
    bool inBackground() const { return !focused_ || minimised_; }
    /// True when the display's refresh paces the swaps (vsync was asked for and granted).
    bool paced() const { return paced_; }

    SDL_Window* handle() const { return window_; }
    SDL_GLContext context() const { return context_; }
    /// The GL drawable's size in pixels.
    glm::ivec2 drawableSize() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool paced_ = false;
    glm::ivec2 windowedSize_{0, 0};
};

}  // namespace eng
