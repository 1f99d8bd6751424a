// The panels' "Replay": the attempt just played runs again from its start inside the same
// run, every state check holding, and its end leaves the level at the panel it was on with the
// player's coins and progress as they were (the level pays its coins once, not twice).
#include "app/automation/driving_commands.h"
#include "app/automation/replay_playback.h"
#include "app/automation/replay_recorder.h"
#include "app/cli/game_app.h"
#include "engine/ui/ui.h"
#include "game/level/game_play.h"
#include "game/level/replay_request.h"
#include "game/runtime/runtime.h"
#include "support/status_assertions.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ReplayInRunTest, ReplayFromTheCompletionPanelEndsAtThatPanelWithProgressAsItWas) {
    const testsupport::TempDir dir("replay-in-run");
    app::RunOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    // The way a player comes to a level: the start-up scene (ads, analytics), the menu, then
    // the level with the hand-over values the menu set.
    app::GameApp game(options);
    eng::Engine& engine = game.engine();
    for (int i = 0; i < 600 && !(engine.activeScene() && engine.activeScene()->name == "MainMenu"); ++i)
        engine.step(game.frameSeconds());
    ASSERT_EQ(engine.activeScene()->name, "MainMenu");
    ASSERT_TRUE(GameRuntime::setStatics(
        {{"MainMenu.mode", "1"}, {"MainMenu.levelNo", "1"}, {"MainMenu.carNumber", "1"}}));
    engine.loadScene("GamePlay");
    for (int i = 0; i < 6; ++i) engine.step(game.frameSeconds());
    ASSERT_TRUE(testsupport::succeeded(setBuiltInDriver(engine, true)));
    game.noteReplay({app::ReplayAction::Kind::Drive, {}, 0.0f, 1});
    // Level 1 is delivered in well under a minute; the panel then shows.
    for (int i = 0; i < 60 * 60; ++i) {
        engine.step(game.frameSeconds());
        const GamePlay* play = engine.findObjectOfType<GamePlay>();
        if (play && play->outcome() == GamePlay::Outcome::Completed) break;
    }
    for (int i = 0; i < 5 * 60; ++i) engine.step(game.frameSeconds());
    const GamePlay* play = engine.findObjectOfType<GamePlay>();
    ASSERT_TRUE(play && play->outcome() == GamePlay::Outcome::Completed);
    ASSERT_TRUE(play->levelCompletePanel && play->levelCompletePanel->activeInHierarchy());
    const std::map<std::string, int> progress = game.prefs().all();
    ASSERT_GT(progress.at("Coin"), 0);

    // The panel's button asks for the replay.
    eng::Button* replay = engine.find("Canvas/LevelCompletePanel/Replay")->getComponent<eng::Button>();
    ASSERT_NE(replay, nullptr);
    ASSERT_TRUE(replay->click());
    ASSERT_TRUE(ReplayRequest::takeRequest());
    EXPECT_FALSE(ReplayRequest::takeRequest()) << "a request is answered once";

    app::ReplayRecorder& recorder = *game.recorder();
    recorder.finish();
    ASSERT_FALSE(recorder.lastFile().empty());
    auto playback = app::ReplayPlayback::inRun(game, recorder.lastFile());
    ASSERT_TRUE(playback) << playback.error();
    (*playback)->playFrame();
    EXPECT_FALSE(recorder.recording()) << "a replay is not recorded as an attempt";
    // The level starts again: the panel is gone.
    const GamePlay* again = engine.findObjectOfType<GamePlay>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->outcome(), GamePlay::Outcome::Playing);
    (*playback)->playToEnd();
    EXPECT_EQ((*playback)->exitCode(), 0) << (*playback)->summary();
    EXPECT_GE((*playback)->checkedSeconds(), 30);

    const GamePlay* after = engine.findObjectOfType<GamePlay>();
    ASSERT_TRUE(after && after->outcome() == GamePlay::Outcome::Completed);
    EXPECT_TRUE(after->levelCompletePanel && after->levelCompletePanel->activeInHierarchy());
    EXPECT_EQ(game.prefs().all(), progress);
    playback->reset();
    // Playing on from the panel records the next attempt again.
    engine.loadScene("GamePlay");
    engine.step(game.frameSeconds());
    EXPECT_TRUE(recorder.recording());
}

}  // namespace
