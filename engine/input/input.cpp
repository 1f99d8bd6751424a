/*
 * Answers the static input queries by forwarding them to the running engine's InputSystem. Each
 * call looks the system up again, so no pointer is kept that could outlive an engine. Without an
 * engine or input system, the queries return false, zero or the origin, so callers need no check
 * of their own.
 */
#include "engine/input/input.h"

namespace eng {

namespace {

/// The input system of the running engine, or null (no engine, or none added).
const InputSystem* system() { return Engine::exists() ? Engine::current().system<InputSystem>() : nullptr; }

}  // namespace

bool Input::getKey(int code) {
    const InputSystem* s = system();
    return s && s->key(code);
}

bool Input::getKeyDown(int code) {
    const InputSystem* s = system();
    return s && s->keyDown(code);
}

bool Input::getKeyUp(int code) {
    const InputSystem* s = system();
    return s && s->keyUp(code);
}

bool Input::anyKey() {
    const InputSystem* s = system();
    return s && s->anyKey();
}

glm::vec2 Input::pointerPosition() {
    const InputSystem* s = system();
    // A result of (0, 0) can therefore also mean that there is no input system, not just a pointer
    // in the top left corner.
    return s ? s->pointerPosition() : glm::vec2(0.0f);
}

bool Input::getPointer() {
    const InputSystem* s = system();
    return s && s->pointer();
}

bool Input::getPointerDown() {
    const InputSystem* s = system();
    return s && s->pointerDown();
}

bool Input::getPointerUp() {
    const InputSystem* s = system();
    return s && s->pointerUp();
}

bool Input::getPadButton(PadButton button) {
    const InputSystem* s = system();
    return s && s->padButton(button);
}

bool Input::getPadButtonDown(PadButton button) {
    const InputSystem* s = system();
    return s && s->padButtonDown(button);
}

float Input::padAxis(PadAxis axis) {
    const InputSystem* s = system();
    return s ? s->padAxis(axis) : 0.0f;
}

}  // namespace eng
