/*
 * Keeps one flag for the whole process, raised by a button press and lowered by the next poll, so
 * repeated presses before a poll count once.
 */
#include "game/level/replay_request.h"

#include "engine/core/log.h"

namespace {
bool& requested() {
    static bool pending = false;
    return pending;
}
}  // namespace

void ReplayRequest::Replay() {
    eng::log("Replay requested");
    requested() = true;
}

bool ReplayRequest::takeRequest() {
    const bool pending = requested();
    requested() = false;
    return pending;
}

void ReplayRequest::reflect(eng::Fields& f) { f.op("Replay", &ReplayRequest::Replay); }
