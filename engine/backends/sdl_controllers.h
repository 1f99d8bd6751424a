#pragma once
// Game controllers through SDL's game-controller API, with SDL's own mapping database: every
// controller SDL knows is opened when it is plugged in (also those present at start) and
// closed when it is pulled, and its buttons and axes are queued on the InputSystem under
// its GUID. Internal to the back ends.
//
// init / shutdown around the window's life; processEvent for each polled event.

#include "engine/core/result.h"

#include <SDL.h>

#include <map>
#include <string>

namespace eng {

class InputSystem;

class SdlControllers {
public:
    /// Starts SDL's game-controller subsystem. Fails with SDL's reason when it cannot (the
    /// game then plays on without controllers).
    [[nodiscard]] Status init();
    void shutdown();
    /// Takes the controller events among `event`; returns true if it was one.
    bool processEvent(const SDL_Event& event, InputSystem* input);

    /// The GUIDs and names of the controllers open now.
    std::map<std::string, std::string> connected() const;

    /// SDL's GUID of a joystick as text (32 hex digits), the key of per-controller bindings.
    static std::string guidOf(SDL_Joystick* joystick);

private:
    struct Open {
        SDL_GameController* controller = nullptr;
        std::string guid;
        std::string name;
    };
    std::map<SDL_JoystickID, Open> open_;
    bool started_ = false;
};

}  // namespace eng
