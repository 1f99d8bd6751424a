#pragma once
// The controls page of the settings panel: every player action with the keys and the
// controller control it is bound to. Pressing an entry and then a key (or a controller
// button, stick or trigger) binds the action to it; two actions of the same group (driving,
// or the menus) sharing a control are named on the status line; "Reset to defaults" brings
// back the game's own controls. Every change is stored at once (game/state/controls_store.h), for the
// keyboard and for the controller that sent the input.
//
// The page is in no scene file: `ControlsPageInstaller` (controls_page_installer.h) adds
// it, and a "Controls" button on the settings panel that opens it, to every scene with a
// menu. Its rows are the action table of controls_page_rows.h, with keys and controls named
// as control_names.h names them; it builds them when it first opens. The scenario language
// reaches it by its operations: "press ControlsPage.Open", "press ControlsPage.ChooseKey
// Gas", "key 105".

#include "engine/core/core.h"
#include "engine/input/input.h"

#include <string>
#include <vector>

class ControlsPage final : public eng::Component {
    ENG_COMPONENT(ControlsPage)
public:
    static constexpr const char* kChooseKey = "ChooseKey";
    static constexpr const char* kChoosePad = "ChoosePad";

    void reflect(eng::Fields& f) override;
    void Update() override;
    void OnDisable() override;

    /// Shows the page in place of the settings panel; Close goes back to it.
    void Open();
    void Close();
    /// Waits for the next key (or controller control) and binds `action` to it.
    void ChooseKey(const std::string& action);
    void ChoosePad(const std::string& action);
    void ResetDefaults();

    /// True while a page waits for a key or a control, and in the frame it took one: the
    /// menu navigation leaves those keys alone.
    static bool takesInput();

    /// The status line: what the page waits for, the conflicts, or what was done.
    const std::string& statusText() const { return status_; }

private:
    enum class Waiting { None, Key, Pad };
    void build();
    void refresh();
    void store();
    /// "Gas and Brake both use W" for each pair of one group sharing a control; "" if none.
    std::string conflicts() const;

    friend class ControlsPageInstaller;
    // Set by the installer: the panel the page stands in for.
    eng::Ref<eng::GameObject> settingPanel;
    // Made by build(): the caption objects of each row's two entries, and the status line.
    std::vector<eng::Ref<eng::GameObject>> keyLabels;
    std::vector<eng::Ref<eng::GameObject>> padLabels;
    eng::Ref<eng::GameObject> status;

    Waiting waiting_ = Waiting::None;
    std::string waitingAction_;
    std::string status_;
    std::string done_;  ///< the last thing done, shown while there is no conflict
    bool built_ = false;
};
