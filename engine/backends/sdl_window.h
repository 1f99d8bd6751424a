#pragma once
// The SDL2 window and its OpenGL 3.3 core context. Internal to the back ends.
//
// init / shutdown around the window's life; per frame processEvent for each polled event
// (done by GameWindow), then present.

#include "engine/backends/backends.h"

#include <SDL.h>

#include <string>

namespace eng {

class SdlWindow {
public:
    /// Starts SDL's video, opens the window and makes its GL context current. False with
    /// `error` (SDL's reason) when there is no display or no OpenGL 3.3 core.
    bool init(const WindowDef& def, std::string& error);
    void shutdown();
    /// Next pending event, if any.
    bool pollEvent(SDL_Event& event) { return SDL_PollEvent(&event) != 0; }
    void present();

    SDL_Window* handle() const { return window_; }
    SDL_GLContext context() const { return context_; }
    /// The GL drawable's size in pixels.
    glm::ivec2 drawableSize() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
};

}  // namespace eng
