// MainMenu: reflection, scene start, every frame, and the navigation and settings
// operations. The showroom and the mode and level selection are in main_menu_showroom.cpp
// and main_menu_levels.cpp.

#include "game/frontend/main_menu.h"

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/assets.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "game/monetization/ad_requests.h"
#include "game/state/control_scheme.h"
#include "game/state/controller_mode.h"
#include "game/state/pref_keys.h"

#include <fmt/format.h>

using AdRequests::Kind;

namespace {
/// The configuration asset (content/assets/menu_links.json) that names the three link targets.
constexpr const char* kLinksAsset = "menu_links";
}  // namespace

// Ties the names used by the scene data and by the buttons to the members of this class. The
// strings are what the outside looks up, odd spellings such as "CarSelecitonPanel" and
// "updateAudioListner" included, so a member can be renamed freely but its string has to change
// together with the scene.
void MainMenu::reflect(eng::Fields& f) {
    f.field("mainMenuPanel", mainMenuPanel)
        .field("loadingPanel", loadingPanel)
        .field("levelSelectionPanel", levelSelectionPanel)
        .field("CarSelecitonPanel", CarSelecitonPanel)
        .field("settingPanel", settingPanel)
        .field("exitPanel", exitPanel)
        .field("ModeSelectionPanel", ModeSelectionPanel)
        .field("Music", Music)
        .field("BtnTapSound", BtnTapSound)
        .field("musicVolume", musicVolume)
        .field("AudioVolume", AudioVolume)
        .field("car1", car1)
        .field("car2", car2)
        .field("car3", car3)
        .field("car4", car4)
        .field("left", left)
        .field("right", right)
        .field("Specification", Specification, {kSpecificationCount})
        .field("SelectButton", SelectButton)
        .field("BuyButton", BuyButton)
        .field("PopUpEnough", PopUpEnough)
        .field("PopUpSuccess", PopUpSuccess)
        .field("CarCoins", CarCoins)
        .field("TotalCoins", TotalCoins)
        .field("LevelPanel", LevelPanel, {kLevelPanelCount});

    f.op("MainMenuSelection", &MainMenu::MainMenuSelection)
        .op("ExitSelection", &MainMenu::ExitSelection)
        .op("updatevolume", &MainMenu::updatevolume)
        .op("updateAudioListner", &MainMenu::updateAudioListner)
        .op("CarNumberDecrease", &MainMenu::CarNumberDecrease)
        .op("CarNumberIncrease", &MainMenu::CarNumberIncrease)
        .op("BuyMethod", &MainMenu::BuyMethod)
        .op("truckSelection", &MainMenu::truckSelection)
        .op("SelectCar", &MainMenu::SelectCar)
        .op("Modeselection", &MainMenu::Modeselection)
        .op("LevelsSelection", &MainMenu::LevelsSelection);
}

// Fills the balance label at once, so it does not wait for the first Update.
void MainMenu::Awake() {
    showCoinBalance();
    AdRequests::request(Kind::ShowAdmobBanner);
}

// Puts the run-long hand-over values back to truck 1 and level 1, so a return from a level does
// not keep the earlier choice; `mode` is left as it was.
void MainMenu::Start() {
    eng::Time::setTargetFrameRate(0);
    Music->play();
    // The pop-up and loading waits count scaled seconds, so they need a running time scale
    // whatever the previous scene left behind.
    eng::Time::setTimeScale(1.0f);
    carNumber = 1;
    levelNo = 1;
    // Has to follow the reset of `carNumber`, which SelectCar reads to decide which model, card
    // and buttons to show.
    SelectCar();
}

// Applies the stored state anew in each frame: the volume operations only write their field and
// take effect here, and a purchase reaches the balance label without BuyMethod touching it.
void MainMenu::Update() {
    Music->setVolume(musicVolume);
    eng::AudioListener::setVolume(AudioVolume);
    showCoinBalance();
    // Answers only while the main panel shows. The first pass hides that panel, so a key still
    // held in the next frame does not open the question again.
    if (eng::Input::getKey(kBackKey) && mainMenuPanel->activeInHierarchy()) {
        mainMenuPanel->setActive(false);
        exitPanel->setActive(true);
    }
}

// Most branches swap one panel for another, and the rectangle ad follows the panel being entered:
// requested for settings, exit and mode selection, hidden on the way back from them. A new literal
// needs its own branch and its own tap sound, since nothing is shared ahead of the chain.
void MainMenu::MainMenuSelection(const std::string& value) {
    if (value == "play") {
        playTapSound();
        mainMenuPanel->setActive(false);
        CarSelecitonPanel->setActive(true);
    } else if (value == "setting") {
        playTapSound();
        mainMenuPanel->setActive(false);
        settingPanel->setActive(true);
        AdRequests::request(Kind::ShowAdmobRect);
    } else if (value == "backfromsetting") {
        playTapSound();
        mainMenuPanel->setActive(true);
        settingPanel->setActive(false);
        AdRequests::request(Kind::HideAdmobRect);
    } else if (value == "backfrommodeselection") {
        playTapSound();
        CarSelecitonPanel->setActive(true);
        ModeSelectionPanel->setActive(false);
        AdRequests::request(Kind::HideAdmobRect);
    } else if (value == "backfromlevel") {
        playTapSound();
        ModeSelectionPanel->setActive(true);
        // Both level lists are switched off without asking `mode` which was open, so this works
        // for either. `at` throws if the scene supplies fewer than two elements.
        eng::require(LevelPanel.at(0).get(), "LevelPanel[0]").setActive(false);
        eng::require(LevelPanel.at(1).get(), "LevelPanel[1]").setActive(false);
        levelSelectionPanel->setActive(false);
        AdRequests::request(Kind::ShowAdmobRect);
    } else if (value == "exit") {
        playTapSound();
        mainMenuPanel->setActive(false);
        exitPanel->setActive(true);
        AdRequests::request(Kind::ShowAdmobRect);
    } else if (value == "rateus") {
        playTapSound();
        openLink("storePage");
    } else if (value == "more") {
        playTapSound();
        openLink("developerPage");
    } else if (value == "policy") {
        playTapSound();
        openLink("privacyPolicy");
    } else if (value == "Steering") {
        playTapSound();
        // The scheme is stored as the enumerator's number, so renumbering ControlScheme would
        // change what saved choices mean. The preference and the controller mode are set as a
        // pair, here and under "Arrows".
        eng::Prefs::setInt(PrefKeys::Control, static_cast<int>(ControlScheme::SteeringWheel));
        eng::log("Steering");
        selectControllerMode(ControllerMode::SteeringWheel);
    } else if (value == "Arrows") {
        playTapSound();
        eng::Prefs::setInt(PrefKeys::Control, static_cast<int>(ControlScheme::Arrows));
        eng::log("Arrows");
        selectControllerMode(ControllerMode::TouchScreen);
    }
}

// Answers the exit question, whether the "exit" button or the back key in Update opened it; "no"
// restores the main panel in both cases.
void MainMenu::ExitSelection(const std::string& value) {
    if (value == "yes") {
        playTapSound();
        eng::Application::quit();
    } else if (value == "no") {
        playTapSound();
        exitPanel->setActive(false);
        mainMenuPanel->setActive(true);
        AdRequests::request(Kind::HideAdmobRect);
    }
}

// Only stores the slider value, as given and without clamping; Update passes it to `Music` in the
// next frame. updateAudioListner does the same for the listener.
void MainMenu::updatevolume(float volume) { musicVolume = volume; }

void MainMenu::updateAudioListner(float volume) { AudioVolume = volume; }

void MainMenu::playTapSound() { BtnTapSound->play(); }

// The two leading spaces are part of the label text: a balance of 4000 is shown as "  4000".
void MainMenu::showCoinBalance() {
    TotalCoins->setText(fmt::format("  {}", eng::Prefs::getInt(PrefKeys::Coin)));
}

// Looks the address up on each click, by its name in the links asset. A missing asset or entry
// ends in an EngineError that names it, and no page is opened.
void MainMenu::openLink(const char* linkName) {
    auto links = eng::AssetLibrary::instance().loadData(kLinksAsset);
    if (!links) throw eng::EngineError(fmt::format("asset '{}' is missing", kLinksAsset));
    const auto& data = links->data();
    // The tests run left to right, so the entry is read only once the data is known to be an
    // object that holds it.
    if (!data.is_object() || !data.contains(linkName) || !data[linkName].is_string())
        throw eng::EngineError(fmt::format("asset '{}' has no text `{}`", kLinksAsset, linkName));
    eng::Application::openURL(data[linkName].get<std::string>());
}
