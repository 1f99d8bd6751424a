#include "game/level/game_play.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/level/camera_presets.h"
#include "game/level/player_collision_control.h"
#include "game/level/scene_reload.h"
#include "game/level/vehicle_roles.h"
#include "game/monetization/ad_requests.h"
#include "game/state/control_scheme.h"
#include "game/state/hand_over.h"
#include "game/state/level_completion.h"
#include "game/state/progress.h"

namespace {

constexpr const char* kMenuScene = "MainMenu";
/// The last level of a mode's ladder, the levels played in order that the unlock rule opens
/// (Progress::kCeiling): Next goes on to the following level below it and returns to the menu
/// from it. Each mode has more level objects than that (15, LevelSeletion.levels): progress
/// never opens the menu buttons of the levels past the ladder, they are played when started
/// directly (--level, a scenario), and their Next does nothing.
constexpr int kLastLadderLevel = Progress::kCeiling;

// Looks the body up on each call instead of caching it, so it follows whatever Player currently
// refers to.
eng::Rigidbody& playerBody() {
    eng::GameObject& player = *PlayerCollisionControl::Instance->Player;
    return eng::require(player.getComponent<eng::Rigidbody>(), "Rigidbody on PlayerCollisionControl.Player");
}

/// Levels on which Resume puts the camera back to the preset that fits the trailer.
bool resumeRestoresCamera(int level) { return (level >= 3 && level <= 8) || level == 10; }

}  // namespace

const char* GamePlay::failReason(FailCause cause) {
    switch (cause) {
        case FailCause::TimeUp: return "Time is up";
        case FailCause::Water: return "The truck went into the water";
        case FailCause::Crash: return "The truck crashed";
        case FailCause::TooManyHits: return "Too many hits";
        case FailCause::Unstated: break;
    }
    return "";
}

bool GamePlay::holdsLevelClock() const { return outcome_ == Outcome::Completed || pausePanel->activeSelf(); }

void GamePlay::Start() {
    eng::Time::setTargetFrameRate(0);
    failReasonText->setText("");
    publishInstance();
    eng::Time::setTimeScale(1.0f);
    ControlSchemes::resetForLevelStart();
    AdRequests::request(AdRequests::Kind::ShowAdmobBanner);
    AdRequests::request(AdRequests::Kind::HideAdmobRect);
}

// Pushes both volumes every frame; SetVolume and SetSfx therefore only store a number, which is
// heard from the next update on.
void GamePlay::Update() {
    Music->setVolume(musicVolume);
    eng::AudioListener::setVolume(SfxVolume);
}

void GamePlay::Pause() {
    BtnTap->play();
    startSequence(pauseSequence());
}

eng::Sequence GamePlay::pauseSequence() {
    // The time scale stays 1: only the truck stands still and every running sequence goes
    // on behind the panel; the level countdown holds while the panel shows.
    playerBody().isKinematic = true;
    co_await eng::waitSeconds(0);
    pausePanel->setActive(true);
}

void GamePlay::Resume() {
    eng::Time::setTimeScale(1.0f);
    pausePanel->setActive(false);
    // A level that has ended keeps its truck where the ending froze it.
    if (outcome_ == Outcome::Playing) playerBody().isKinematic = false;
    if (!resumeRestoresCamera(HandOver::levelNo)) return;
    if (PlayerCollisionControl::Instance->TrailerAttach) {
        CameraPresets::applyToDrivingCamera(CameraPresets::kTrailer);
        eng::log("Camera Change position ONE");
    } else {
        CameraPresets::applyToDrivingCamera(CameraPresets::kSolo);
        eng::log("Camera Not Change position");
    }
}

void GamePlay::Restart() {
    eng::Time::setTimeScale(1.0f);
    reloadActiveScene();
}

void GamePlay::Menu() {
    BtnTap->play();
    eng::Time::setTimeScale(1.0f);
    eng::Engine::current().loadScene(kMenuScene);
}

void GamePlay::Next() {
    BtnTap->play();
    eng::Time::setTimeScale(1.0f);
    const int n = HandOver::levelNo;
    if (n <= kLastLadderLevel - 1) {
        HandOver::levelNo = n + 1;
        reloadActiveScene();
    } else if (n == kLastLadderLevel) {
        eng::Engine::current().loadScene(kMenuScene);
    }
}

void GamePlay::ChangeControl() {
    const int stored = ControlSchemes::stored();
    const auto next = ControlSchemes::toggledFrom(stored);
    if (!next) return;
    if (*next == ControlScheme::SteeringWheel) eng::log("Switch Control");
    ControlSchemes::apply(*next);
}

// Holding the pedal lowers the drag to 0.05 and releasing it restores 0.5, ten times as much, so a
// coasting truck loses speed sooner.
void GamePlay::GasPress() { playerBody().drag = kGasDrag; }

void GamePlay::GasRelease() { playerBody().drag = kReleasedDrag; }

void GamePlay::HornPlay() { hornAudio->play(); }

void GamePlay::SetVolume(float vol) { musicVolume = vol; }

void GamePlay::SetSfx(float vol) { SfxVolume = vol; }

// Both endings call this before they start their sequence, so the component has to sit on this
// very object, not on the driving canvas.
void GamePlay::disableOwnMobileButtons() {
    eng::require(getComponent<MobileButtons>(), "MobileButtons on the GamePlay object").setEnabled(false);
}

void GamePlay::LevelFail() { LevelFail(FailCause::Unstated); }

void GamePlay::LevelFail(FailCause cause) {
    if (outcome_ != Outcome::Playing) return;
    outcome_ = Outcome::Failed;
    failCause_ = cause;
    failReasonText->setText(failReason(cause));
    disableOwnMobileButtons();
    eng::Time::setTimeScale(1.0f);
    startSequence(failSequence());
}

eng::Sequence GamePlay::failSequence() {
    PlayerCollisionControl::Instance->Player->setActive(false);
    co_await eng::waitSeconds(0);
    levelFailPanel->setActive(true);
}

void GamePlay::LevelComplete() {
    if (outcome_ != Outcome::Playing) return;
    outcome_ = Outcome::Completed;
    disableOwnMobileButtons();
    // The level's buttons and its timer leave with the ending in both modes (mode 2's
    // per-frame routine no longer brings them back once the level has ended).
    ControlBtns->setActive(false);
    startSequence(completeSequence());
}

eng::Sequence GamePlay::completeSequence() {
    co_await eng::waitSeconds(0);
    // The panel goes active before the counters start, because they write into its texts.
    levelCompletePanel->setActive(true);
    // Coins, the "Mode N" line and the unlock rule, saved as one commit.
    LevelCompletion::record(HandOver::mode, HandOver::levelNo);
    // The callback captures this local reference by value instead of `this`, so it does not reach
    // into the component when a counter finishes after the sequence has ended.
    eng::Ref<eng::AudioSource> sound = CoinCountSound;
    const auto played = [sound] { sound->play(); };
    // None of the three calls is awaited, so the counters run side by side over the same 2 seconds
    // instead of taking 6 in a row.
    CounterTween::count(*Earning, kEarningAmount, kCounterSeconds, played);
    CounterTween::count(*Bonus, kBonusAmount, kCounterSeconds, played);
    CounterTween::count(*Rewards, kRewardsAmount, kCounterSeconds, played);
}

void GamePlay::reflect(eng::Fields& f) {
    f.field("pausePanel", pausePanel);
    f.field("levelFailPanel", levelFailPanel);
    f.field("levelCompletePanel", levelCompletePanel);
    f.field("ControlBtns", ControlBtns);
    f.field("DrivingCanvas", DrivingCanvas);
    f.field("Music", Music);
    f.field("BtnTap", BtnTap);
    f.field("hornAudio", hornAudio);
    f.field("Earning", Earning);
    f.field("Rewards", Rewards);
    f.field("Bonus", Bonus);
    f.field("CoinCountSound", CoinCountSound);
    f.field("failReasonText", failReasonText);
    f.op("Pause", &GamePlay::Pause);
    f.op("Resume", &GamePlay::Resume);
    f.op("Restart", &GamePlay::Restart);
    f.op("Menu", &GamePlay::Menu);
    f.op("Next", &GamePlay::Next);
    f.op("ChangeControl", &GamePlay::ChangeControl);
    f.op("GasPress", &GamePlay::GasPress);
    f.op("GasRelease", &GamePlay::GasRelease);
    f.op("HornPlay", &GamePlay::HornPlay);
    f.op("SetVolume", &GamePlay::SetVolume);
    f.op("SetSfx", &GamePlay::SetSfx);
    f.op("LevelComplete", &GamePlay::LevelComplete);
    f.op("LevelFail", static_cast<void (GamePlay::*)()>(&GamePlay::LevelFail));
}
