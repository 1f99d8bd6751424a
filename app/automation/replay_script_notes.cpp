/*
 * Wraps three script hooks so that each runs the real action first and notes it for the replay
 * only if it succeeded, handing the action's own status back unchanged.
 */
#include "app/automation/replay_script_notes.h"

#include "app/automation/replay_file.h"
#include "app/cli/game_app.h"

#include <utility>

namespace app {

ScenarioHooks withReplayNotes(ScenarioHooks hooks, GameApp& game) {
    using Kind = ReplayAction::Kind;
    // An unset hook is not wrapped. The wrappers keep a reference to game, so it must outlive the
    // hooks returned.
    if (auto drive = std::move(hooks.drive)) {
        hooks.drive = [drive, &game](bool on) -> eng::Status {
            eng::Status done = drive(on);
            if (done) game.noteReplay({Kind::Drive, {}, 0.0f, on ? 1 : 0});
            return done;
        };
    }
    if (auto touch = std::move(hooks.touch)) {
        hooks.touch = [touch, &game](const std::string& target) -> eng::Status {
            eng::Status done = touch(target);
            if (done) game.noteReplay({Kind::Touch, target});
            return done;
        };
    }
    if (auto ad = std::move(hooks.ad)) {
        hooks.ad = [ad, &game](const std::string& action) -> eng::Status {
            eng::Status done = ad(action);
            if (done) game.noteReplay({Kind::AdEnd, action});
            return done;
        };
    }
    return hooks;
}

}  // namespace app
