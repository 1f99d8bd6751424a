/*
 * Keeps a table of open controllers keyed by SDL's instance id and turns their events into queued
 * input under each controller's GUID. Device-added events fill the table and device-removed events
 * empty it; button and axis events look their sender up there, and those from a controller not in
 * it are dropped. Shutdown closes whatever is still open.
 */
#include "engine/backends/sdl_controllers.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

#include <algorithm>

namespace eng {

Status SdlControllers::init() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return fail(fmt::format("Game controllers are not available: {}", SDL_GetError()));
    // Set only on success, so shutdown gives back exactly the subsystem reference taken here.
    started_ = true;
    return ok();
}

void SdlControllers::shutdown() {
    // Controllers are closed before the subsystem that owns them quits.
    for (auto& [id, c] : open_) SDL_GameControllerClose(c.controller);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

std::string SdlControllers::guidOf(SDL_Joystick* joystick) {
    // Room for 32 hex digits and the terminating zero.
    char text[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), text, sizeof text);
    return text;
}

std::map<std::string, std::string> SdlControllers::connected() const {
    std::map<std::string, std::string> out;
    // Controllers that share a GUID, as two of one model can, give a single entry with the name of
    // the highest instance id.
    for (const auto& [id, c] : open_) out[c.guid] = c.name;
    return out;
}

bool SdlControllers::processEvent(const SDL_Event& event, InputSystem* input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event `which` is a device index; in the other controller events it is the
            // instance id, hence the lookup of the id below.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                logWarning("A game controller could not be opened: {}", SDL_GetError());
                return true;
            }
            SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
            const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
            if (open_.count(id) != 0) {  // already open (SDL reports those present at start again)
                // SDL counts opens of the same device, so this close only drops the extra
                // reference and the stored handle stays valid.
                SDL_GameControllerClose(controller);
                return true;
            }
            const char* name = SDL_GameControllerName(controller);
            open_[id] = {controller, guidOf(joystick), name ? name : "Game controller"};
            log("Game controller connected: {} ({})", open_[id].name, open_[id].guid);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = open_.find(event.cdevice.which);
            if (it == open_.end()) return true;
            log("Game controller disconnected: {}", it->second.name);
            // Queued before the erase, because the GUID lives in the table entry.
            if (input) input->queuePadRemoved(it->second.guid);
            SDL_GameControllerClose(it->second.controller);
            open_.erase(it);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto it = open_.find(event.cbutton.which);
            // Dropped events still return true, as they were controller events. The bound check
            // keeps the cast below within PadButton's range.
            if (it == open_.end() || !input || event.cbutton.button >= kPadButtonCount) return true;
            input->queuePadButton(it->second.guid, static_cast<PadButton>(event.cbutton.button),
                                  event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto it = open_.find(event.caxis.which);
            if (it == open_.end() || !input || event.caxis.axis >= kPadAxisCount) return true;
            // Sticks run -32768..32767, triggers 0..32767.
            const float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // No dead zone is applied here. A raw 16384 becomes about 0.5, and -32768 comes out
            // just below -1, so the clamp brings it back to -1.
            input->queuePadAxis(it->second.guid, static_cast<PadAxis>(event.caxis.axis), value);
            return true;
        }
        default: return false;
    }
}

}  // namespace eng
