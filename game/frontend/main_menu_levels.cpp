// MainMenu: choosing a mode, then a level, and the loading sequence that opens the level
// scene with the chosen mode and level number.

#include "game/frontend/main_menu.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/monetization/ad_requests.h"
#include "game/state/progress.h"

#include <string>

using AdRequests::Kind;

namespace {
/// The level buttons pass "Level1" to "Level15".
constexpr int kLevelButtonCount = 15;
}  // namespace

// The two branches differ in the mode stored and the list shown: LevelPanel element 0 for
// "Outdoor", element 1 for "Indoor". Neither hides the other's list; "backfromlevel" does that on
// the way back.
void MainMenu::Modeselection(const std::string& value) {
    if (value == "Outdoor") {
        mode = Progress::kOutdoorMode;
        playTapSound();
        levelSelectionPanel->setActive(true);
        eng::require(LevelPanel.at(0).get(), "LevelPanel[0]").setActive(true);
        CarSelecitonPanel->setActive(false);
        ModeSelectionPanel->setActive(false);
        AdRequests::request(Kind::HideAdmobRect);
        AdRequests::request(Kind::ShowAdmobInterstitial);
    }
    if (value == "Indoor") {
        mode = Progress::kIndoorMode;
        playTapSound();
        levelSelectionPanel->setActive(true);
        eng::require(LevelPanel.at(1).get(), "LevelPanel[1]").setActive(true);
        CarSelecitonPanel->setActive(false);
        ModeSelectionPanel->setActive(false);
        AdRequests::request(Kind::HideAdmobRect);
        AdRequests::request(Kind::ShowAdmobInterstitial);
    }
}

// Compares whole names, so "Level3" stores 3, while "Level03", "level3" and "Level16" run through
// the loop and change nothing.
void MainMenu::LevelsSelection(const std::string& value) {
    for (int n = 1; n <= kLevelButtonCount; ++n) {
        if (value != "Level" + std::to_string(n)) continue;
        levelNo = n;
        playTapSound();
        loadingPanel->setActive(true);
        levelSelectionPanel->setActive(false);
        // Started after levelNo is stored and the loading panel is up, since the sequence sets
        // neither.
        startSequence(load_Scene());
        return;
    }
}

// Suspends at the wait, so the menu keeps running and the loading panel stays visible for 2 scaled
// seconds before the level scene is loaded.
eng::Sequence MainMenu::load_Scene() {
    AdRequests::request(Kind::ShowAdmobInterstitial);
    AdRequests::request(Kind::ShowAdmobRect);
    co_await eng::waitSeconds(kLoadingSeconds);
    eng::Engine::current().loadScene(kLevelScene);
}
