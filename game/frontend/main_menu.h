#pragma once
// The controller of the menu scene "MainMenu": its panels, the coin balance label, music
// and click sound, the two volume sliders, steering-wheel or arrow driving, the store and
// policy links and the exit confirmation; the truck showroom; and the choice of mode and
// level that ends in loading the level scene.
//
// Buttons call the public operations by name; buttons that share an operation pass a
// literal that the operation compares exactly and case-sensitively. An argument that
// matches no literal does nothing at all, not even the click sound.

#include "engine/core/component.h"
#include "game/state/hand_over.h"

#include <string>
#include <vector>

namespace eng {
class AudioSource;
class Text;
}  // namespace eng

class MainMenu : public eng::Component {
    ENG_COMPONENT(MainMenu)
public:
    // Hand-over values to the level scene, held for the whole run (see HandOver).
    static inline int& levelNo = HandOver::levelNo;
    static inline int& mode = HandOver::mode;
    static inline int& carNumber = HandOver::carNumber;

    // --- scene fields, in declared order ---
    eng::Ref<eng::GameObject> mainMenuPanel;
    eng::Ref<eng::GameObject> loadingPanel;
    eng::Ref<eng::GameObject> levelSelectionPanel;
    eng::Ref<eng::GameObject> CarSelecitonPanel;
    eng::Ref<eng::GameObject> settingPanel;
    eng::Ref<eng::GameObject> exitPanel;
    eng::Ref<eng::GameObject> ModeSelectionPanel;
    eng::Ref<eng::AudioSource> Music;
    eng::Ref<eng::AudioSource> BtnTapSound;

private:
    float musicVolume = 1.0f;  ///< 0..1, applied to `Music` every frame
    float AudioVolume = 1.0f;  ///< 0..1, applied to the global listener every frame

public:
    eng::Ref<eng::GameObject> car1, car2, car3, car4;
    eng::Ref<eng::GameObject> left, right;
    /// One card per truck: element k belongs to truck k + 1.
    std::vector<eng::Ref<eng::GameObject>> Specification;
    eng::Ref<eng::GameObject> SelectButton, BuyButton;
    eng::Ref<eng::GameObject> PopUpEnough, PopUpSuccess;
    /// The showroom's price label; its parent object is the price tag.
    eng::Ref<eng::Text> CarCoins;
    eng::Ref<eng::Text> TotalCoins;
    /// Element 0: the level buttons of mode 1 ("Outdoor"); element 1: those of mode 2.
    std::vector<eng::Ref<eng::GameObject>> LevelPanel;

    static constexpr int kSpecificationCount = 4;
    static constexpr int kLevelPanelCount = 2;
    /// The back key (escape).
    static constexpr int kBackKey = 27;
    /// How long the pop-ups and the loading screen stay, in scaled seconds.
    static constexpr double kPopUpSeconds = 2.0;
    static constexpr double kLoadingSeconds = 2.0;
    static constexpr const char* kLevelScene = "GamePlay";

    void reflect(eng::Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // --- menu navigation and settings ---
    void MainMenuSelection(const std::string& value);
    void ExitSelection(const std::string& value);
    void updatevolume(float volume);
    void updateAudioListner(float volume);

    // --- showroom ---
    void CarNumberDecrease();
    void CarNumberIncrease();
    void BuyMethod();
    void truckSelection(const std::string& value);
    void SelectCar();

    // --- mode and level selection ---
    void Modeselection(const std::string& value);
    void LevelsSelection(const std::string& value);

private:
    void playTapSound();
    void showCoinBalance();
    void openLink(const char* linkName);
    eng::Ref<eng::GameObject>& carModel(int position);
    eng::GameObject& priceTag();

    eng::Sequence successLoad();
    eng::Sequence NotEnoughLoad();
    eng::Sequence load_Scene();
};
