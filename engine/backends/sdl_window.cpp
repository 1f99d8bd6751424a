#include "engine/backends/sdl_window.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace eng {

namespace {
bool set(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}
}  // namespace

Status SdlWindow::init(const WindowDef& def) {
    // No desktop session to show a window in: say so before SDL probes for one (its probes
    // print their own complaints).
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        return fail("no display");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(fmt::format("cannot start video: {}", SDL_GetError()));
    }
    videoStarted_ = true;
    // Without a display SDL falls back to drivers that draw nowhere; that is no window for
    // a player. They are used only when asked for by name (SDL_VIDEODRIVER=offscreen).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        shutdown();
        return fail("no display");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene has a depth buffer of its own (GlRenderer's offscreen target); the window
    // only receives the finished scene and the UI over it, which need none.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (def.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                               def.height, flags);
    windowedSize_ = {def.width, def.height};
    if (!window_) {
        const std::string why = fmt::format("cannot open a window: {}", SDL_GetError());
        shutdown();
        return fail(why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = fmt::format("no OpenGL 3.3 core context: {}", SDL_GetError());
        shutdown();
        return fail(why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Vsync paces the windowed game; where the driver refuses, frames run unpaced.
    paced_ = def.vsync && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
    return ok();
}

void SdlWindow::shutdown() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    // The last subsystem out also lets SDL release what it shares between them (its D-Bus
    // connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlWindow::present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool SdlWindow::setFullScreen(bool on) {
    if (!window_) return false;
    if (on == fullScreen()) return true;
    if (on) SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    // Back from full screen the window gets the size it had before.
    if (!on) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
    return true;
}

void SdlWindow::setWindowSize(glm::ivec2 size) {
    if (!window_) return;
    if (fullScreen()) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, std::max(size.x, 1), std::max(size.y, 1));
    windowedSize_ = {std::max(size.x, 1), std::max(size.y, 1)};
}

bool SdlWindow::fullScreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

glm::ivec2 SdlWindow::windowedSize() const {
    if (!window_ || fullScreen()) return windowedSize_;
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

bool SdlWindow::trackWindowEvent(const SDL_WindowEvent& event) {
    const bool before = inBackground();
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!fullScreen()) windowedSize_ = {event.data1, event.data2};
            break;
        default: break;
    }
    return before != inBackground();
}

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size{0, 0};
    if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

}  // namespace eng
