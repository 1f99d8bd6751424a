// The player's frame in the window, run on the real level scene without a window: the game
// stops while the window is in the background and goes on where it stopped, and stands still
// with its sound paused while a full-screen ad shows; Escape and P press the level's Pause
// button and, while paused, Resume.

#include "app/cli/game_app.h"
#include "app/desktop/play_loop.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_layout.h"
#include "game/frontend/main_menu.h"
#include "game/level/game_play.h"
#include "game/level/timer_test.h"
#include "platform/ads/ad_network_simulation.h"
#include "platform/vehicle/mobile_buttons.h"
#include "support/status_assertions.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using Clock = app::PlayLoop::Clock;
using namespace std::chrono_literals;

class PlayLoopTest : public ::testing::Test {
protected:
    PlayLoopTest() {
        app::RunOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.scene = "GamePlay";
        game = std::make_unique<app::GameApp>(options);
    }
    ~PlayLoopTest() override { game.reset(); }

    /// `n` frames 1/60 s apart, with the window in the background or not.
    void frames(app::PlayLoop& loop, int n, bool inBackground) {
        for (int i = 0; i < n; ++i) {
            now += 16'667us;
            loop.frame(now, inBackground);
            loop.betweenFrames();
        }
    }
    /// Frames until the level hands the truck to the player (its start runs without controls).
    void untilDriving(app::PlayLoop& loop) {
        for (int i = 0; i < 1200 && !app::playerDriving(game->engine()); ++i) frames(loop, 1, false);
        frames(loop, 2, false);
    }
    float levelClock() const { return game->engine().findObjectOfType<TimerTest>()->timer; }
    bool paused() const {
        const auto* play = game->engine().findObjectOfType<GamePlay>();
        return play && play->pausePanel.get() && play->pausePanel->activeInHierarchy();
    }
    void press(int key) { game->engine().system<eng::InputSystem>()->pressKeyForOneFrame(key); }
    void click() {
        auto* input = game->engine().system<eng::InputSystem>();
        input->queuePointerDown({640, 360});
        input->queuePointerUp({640, 360});
    }
    /// The level's touch controls: the MobileButtons with pedals (the level controller's
    /// own has none).
    MobileButtons* touchControls() const {
        for (eng::Component* c : game->engine().allComponents(true))
            if (auto* b = dynamic_cast<MobileButtons*>(c); b && b->gasButton.get()) return b;
        return nullptr;
    }
    /// Its gas pedal is on screen.
    bool pedalShown() const {
        const MobileButtons* buttons = touchControls();
        return buttons && buttons->gasButton->activeInHierarchy();
    }

    testsupport::TempDir dir{"playloop"};
    std::unique_ptr<app::GameApp> game;
    Clock::time_point now{};
};

TEST_F(PlayLoopTest, TheLevelClockStopsInTheBackgroundAndGoesOnWhereItStopped) {
    app::PlayLoop loop(game->engine(), true);
    frames(loop, 5, false);
    const float start = levelClock();
    frames(loop, 25, false);
    const float before = levelClock();
    const auto framesBefore = game->engine().frameCount();
    ASSERT_LT(before, start) << "the level clock runs";

    frames(loop, 600, true);  // ten seconds away
    EXPECT_TRUE(loop.suspended());
    EXPECT_TRUE(loop.soundPaused());
    EXPECT_EQ(levelClock(), before);
    EXPECT_EQ(game->engine().frameCount(), framesBefore) << "no frame is stepped in the background";

    frames(loop, 1, false);
    EXPECT_FALSE(loop.suspended());
    // The first frame back counts one refresh, not the ten seconds away.
    EXPECT_NEAR(levelClock(), before - 1.0f / 60.0f, 1e-3f);
}

TEST_F(PlayLoopTest, AFullScreenAdSuspendsTheLevelWithItsSoundAndItGoesOnWhereItWasAfterTheAd) {
    app::PlayLoop loop(game->engine(), true);
    frames(loop, 30, false);
    auto network = ads::AdNetworkSimulation::of(game->engine());
    ads::FullScreenOnScreen ad;
    ad.unit = "interstitial";
    ASSERT_TRUE(network->showFullScreen(ad, nullptr));
    frames(loop, 1, false);
    const float before = levelClock();

    frames(loop, 600, false);  // ten seconds under the ad
    EXPECT_FALSE(loop.suspended()) << "the window is in front: its frames are stepped and drawn";
    EXPECT_TRUE(game->engine().suspended());
    EXPECT_TRUE(loop.soundPaused());
    EXPECT_EQ(levelClock(), before);

    ASSERT_TRUE(testsupport::succeeded(network->endFullScreen(ads::FullScreenEnd::Close)));
    frames(loop, 1, false);
    EXPECT_FALSE(game->engine().suspended());
    EXPECT_FALSE(loop.soundPaused());
    EXPECT_NEAR(levelClock(), before - 1.0f / 60.0f, 1e-3f);
}

TEST_F(PlayLoopTest, WithTheOptionOffTheGameRunsOnInTheBackground) {
    app::PlayLoop loop(game->engine(), false);
    frames(loop, 30, false);
    const float before = levelClock();
    frames(loop, 60, true);
    EXPECT_FALSE(loop.suspended());
    EXPECT_NEAR(levelClock(), before - 1.0f, 1e-3f);
}

TEST_F(PlayLoopTest, EscapeAndPPauseTheLevelAndResumeIt) {
    for (int key : {eng::KeyCode::Escape, eng::KeyCode::P}) {
        SCOPED_TRACE(key);
        app::PlayLoop loop(game->engine(), true);
        frames(loop, 30, false);
        ASSERT_FALSE(paused());
        press(key);
        frames(loop, 3, false);  // the key's frame, then the pause sequence's wait of one frame
        EXPECT_TRUE(paused());
        press(key);
        frames(loop, 2, false);
        EXPECT_FALSE(paused());
    }
}

TEST_F(PlayLoopTest, TouchControlsHideWhileTheKeyboardDrivesAndComeBackOnAMousePress) {
    {
        app::PlayLoop loop(game->engine(), true, true);
        untilDriving(loop);
        ASSERT_TRUE(pedalShown());
        press(eng::KeyCode::UpArrow);
        frames(loop, 2, false);
        EXPECT_FALSE(pedalShown());
        EXPECT_TRUE(touchControls()->isActiveAndEnabled()) << "the controls are hidden, not switched off";
        click();
        frames(loop, 2, false);
        EXPECT_TRUE(pedalShown());
        press(eng::KeyCode::W);
        frames(loop, 2, false);
        EXPECT_FALSE(pedalShown());
    }
    // Leaving the loop shows them again; with the option off the keyboard leaves them be.
    app::PlayLoop loop(game->engine(), true, false);
    frames(loop, 1, false);
    EXPECT_TRUE(pedalShown());
    press(eng::KeyCode::UpArrow);
    frames(loop, 2, false);
    EXPECT_TRUE(pedalShown());
}

// The menus without a mouse: the keyboard's arrows and Return, or the controller's D-pad and
// A, move the mark to the settings button and press it.
TEST(MenuKeyNavigationTest, TheKeyboardAndAControllerMoveToAButtonAndPressIt) {
    struct Way {
        const char* name;
        std::function<void(eng::InputSystem&)> down, press;
    };
    const std::string pad = "030000005e0400008e02000010010000";
    const Way ways[] = {
        {"keyboard", [](eng::InputSystem& i) { i.pressKeyForOneFrame(eng::KeyCode::DownArrow); },
         [](eng::InputSystem& i) { i.pressKeyForOneFrame(eng::KeyCode::Return); }},
        {"controller",
         [&](eng::InputSystem& i) {
             i.queuePadButton(pad, eng::PadButton::DpadDown, true);
             i.queuePadButton(pad, eng::PadButton::DpadDown, false);
         },
         [&](eng::InputSystem& i) {
             i.queuePadButton(pad, eng::PadButton::A, true);
             i.queuePadButton(pad, eng::PadButton::A, false);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const testsupport::TempDir dir("menus");
        {
            app::RunOptions options;
            options.headless = true;
            options.dataDir = dir.string();
            options.scene = "MainMenu";
            app::GameApp game(options);
            app::PlayLoop loop(game.engine(), true);
            auto& input = *game.engine().system<eng::InputSystem>();
            Clock::time_point now{};
            auto frame = [&] {
                now += 16'667us;
                loop.frame(now, false);
                loop.betweenFrames();
            };
            for (int i = 0; i < 5; ++i) frame();
            ASSERT_EQ(eng::UiFocus::get(), nullptr) << "no mark until the keys are used";
            way.down(input);
            frame();
            ASSERT_NE(eng::UiFocus::get(), nullptr);
            for (int i = 0; i < 10 && eng::UiFocus::get()->argument() != "setting"; ++i) {
                way.down(input);
                frame();
                frame();  // a key pressed for one frame is let go in the next
            }
            ASSERT_EQ(eng::UiFocus::get()->argument(), "setting");
            way.press(input);
            frame();
            frame();
            const auto* menu = game.engine().findObjectOfType<MainMenu>(true);
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(menu->settingPanel->activeInHierarchy());
            eng::UiFocus::set(nullptr);
        }
    }
}

// While the player drives, the arrows steer and A sounds the horn: no button is marked or pressed.
TEST_F(PlayLoopTest, MenuNavigationRestsWhileThePlayerDrives) {
    app::PlayLoop loop(game->engine(), true);
    untilDriving(loop);
    ASSERT_TRUE(app::playerDriving(game->engine()));
    press(eng::KeyCode::DownArrow);
    frames(loop, 2, false);
    press(eng::KeyCode::Return);
    frames(loop, 2, false);
    EXPECT_EQ(eng::UiFocus::get(), nullptr);
    EXPECT_FALSE(paused());
}

}  // namespace
