#include "engine/backends/sdl_window.h"

#include <fmt/format.h>

#include <cstdlib>

namespace eng {

namespace {
bool set(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}
}  // namespace

bool SdlWindow::init(const WindowDef& def, std::string& error) {
    // No desktop session to show a window in: say so before SDL probes for one (its probes
    // print their own complaints).
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error = "no display";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("cannot start video: {}", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // Without a display SDL falls back to drivers that draw nowhere; that is no window for
    // a player. They are used only when asked for by name (SDL_VIDEODRIVER=offscreen).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display";
        shutdown();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                               def.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = fmt::format("cannot open a window: {}", SDL_GetError());
        shutdown();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = fmt::format("no OpenGL 3.3 core context: {}", SDL_GetError());
        shutdown();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Vsync paces the windowed game; where the driver refuses, frames run unpaced.
    if (def.vsync) SDL_GL_SetSwapInterval(1);
    return true;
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

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size{0, 0};
    if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

}  // namespace eng
