#pragma once
// The flow controller of the level scene: pause, resume, restart, menu, next level, the
// control switch, gas, horn and volume buttons, and the two endings of a level,
// `LevelFail` and `LevelComplete`. Completion pays the coin reward and raises the mode's
// progress by the unlock rule. A level ends once: the first ending decides the attempt and
// every later call of either does nothing. Its own object also carries a `MobileButtons`
// component, which both endings disable. Published as `GamePlay::Instance` when it starts.

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/ui/ui.h"
#include "game/state/scene_instance.h"

class GamePlay : public eng::Component, public SceneInstance<GamePlay> {
    ENG_COMPONENT(GamePlay)
public:
    // --- scene fields, in declared order ----------------------------------------------
    /// Pause panel; hidden until the pause sequence shows it.
    eng::Ref<eng::GameObject> pausePanel;
    eng::Ref<eng::GameObject> levelFailPanel;
    /// Completion panel with the three reward counters.
    eng::Ref<eng::GameObject> levelCompletePanel;
    /// On-screen controls of the level screen, shown and hidden by SetDrivingControls.
    eng::Ref<eng::GameObject> ControlBtns;
    /// The driving canvas, carrying the DashboardDisplay and MobileButtons components.
    eng::Ref<eng::GameObject> DrivingCanvas;
    eng::Ref<eng::AudioSource> Music;
    eng::Ref<eng::AudioSource> BtnTap;
    eng::Ref<eng::AudioSource> hornAudio;
    eng::Ref<eng::Text> Earning;
    eng::Ref<eng::Text> Rewards;
    eng::Ref<eng::Text> Bonus;
    /// Played when each reward counter finishes.
    eng::Ref<eng::AudioSource> CoinCountSound;
    /// The line on the failure panel that says why the level failed; empty until then.
    eng::Ref<eng::Text> failReasonText;

    /// Where the attempt at the level stands: the first ending decides it for good.
    enum class Outcome { Playing, Completed, Failed };
    /// What ended a failed level; each names the text the failure panel shows.
    enum class FailCause { Unstated, TimeUp, Water, Crash, TooManyHits };
    /// The failure panel's text for a cause ("Time is up" ...); empty for `Unstated`.
    static const char* failReason(FailCause cause);

    // --- the amounts of the completion panel ------------------------------------------
    static constexpr int kEarningAmount = 800;
    static constexpr int kBonusAmount = 200;
    static constexpr int kRewardsAmount = 500;
    static constexpr float kCounterSeconds = 2.0f;
    /// Rigid-body drag of the truck with the gas pedal held and released.
    static constexpr float kGasDrag = 0.05f;
    static constexpr float kReleasedDrag = 0.5f;

    /// Runs before PlayerCollisionControl's start, which reads the instance.
    int executionOrder() const override { return -20; }

    // --- operations of the level screen's controls ------------------------------------
    void Pause();
    void Resume();
    void Restart();
    void Menu();
    void Next();
    void ChangeControl();
    void GasPress();
    void GasRelease();
    void HornPlay();
    void SetVolume(float vol);
    void SetSfx(float vol);

    // --- the two endings ---------------------------------------------------------------
    /// Completes the level, unless it has already ended (completed or failed).
    void LevelComplete();
    /// Fails the level without naming a cause, unless it has already ended.
    void LevelFail();
    /// Fails the level and shows why on the failure panel, unless it has already ended.
    void LevelFail(FailCause cause);

    Outcome outcome() const { return outcome_; }
    /// What failed the level; `Unstated` while it has not failed.
    FailCause failCause() const { return failCause_; }
    /// The level countdown stands still: while the pause panel shows, and for good once the
    /// level is completed.
    bool holdsLevelClock() const;

    void Start() override;
    void Update() override;
    void reflect(eng::Fields& f) override;

private:
    eng::Sequence pauseSequence();
    eng::Sequence failSequence();
    eng::Sequence completeSequence();
    void disableOwnMobileButtons();

    float musicVolume = 1.0f;
    float SfxVolume = 1.0f;
    Outcome outcome_ = Outcome::Playing;
    FailCause failCause_ = FailCause::Unstated;
};
