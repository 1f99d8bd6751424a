// Keeps the sound libraries' own messages off the console. On a machine without a sound
// card the ALSA library prints a line to stderr for every device SDL probes; those lines,
// and SDL's own log output, go to the game's debug log instead, where a bug report still
// has them.

#include "engine/backends/sound_library_messages.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <alsa/error.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {

using StrError = const char* (*)(int);
StrError alsaStrError = nullptr;

void alsaMessage(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (err != 0 && alsaStrError)
        log("Sound library: {}:{} ({}): {}: {}", file ? file : "?", line, function ? function : "?", text,
            alsaStrError(err));
    else
        log("Sound library: {}:{} ({}): {}", file ? file : "?", line, function ? function : "?", text);
}

void sdlMessage(void*, int category, SDL_LogPriority priority, const char* message) {
    log("SDL ({}, priority {}): {}", category, static_cast<int>(priority), message ? message : "");
}

}  // namespace

void routeSoundLibraryMessages() {
    SDL_LogSetOutputFunction(sdlMessage, nullptr);
    // ALSA is loaded by SDL only when its audio starts, so the handler is set on our own
    // handle of the same library; SDL's later load gets this instance. The handle is kept
    // for the life of the process: unloading would leave SDL's copy without our handler.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA on this machine: nothing of it can print
    alsaStrError = reinterpret_cast<StrError>(dlsym(alsa, "snd_strerror"));
    using SetHandler = int (*)(snd_lib_error_handler_t);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(alsaMessage);
}

}  // namespace eng
