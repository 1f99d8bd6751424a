/*
 * Builds the controls page once, then runs it as a small state machine polled every frame.
 * ChooseKey and ChoosePad record the action and what to wait for; Update looks for fresh input,
 * binds it, stores the bindings and ends the wait. Bindings themselves live in InputActions, so
 * refresh reads them anew and rewrites the captions and the status line. A file-wide pointer marks
 * the page that is taking input; it outlasts the wait by one Update so that the captured press is
 * not also used by the menus.
 */
#include "game/frontend/controls_page.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "game/frontend/control_names.h"
#include "game/frontend/controls_page_rows.h"
#include "game/frontend/menu_back_button.h"
#include "game/state/controls_store.h"

#include <fmt/format.h>

#include <algorithm>

using eng::InputActions;
using eng::InputSystem;
using eng::KeyCode;
using eng::PadAxis;
using eng::PadButton;
using eng::PadControl;

namespace {

/// The page that waits for input or took some this frame; null when none does.
const ControlsPage* gTakingInput = nullptr;

// Where the page's elements sit on the 1280x720 canvas: two columns (driving, menus), each
// a name, the keyboard entry and the controller entry.
constexpr float kTitleY = 60.0f;
constexpr float kHeaderY = 130.0f;
constexpr float kFirstRowY = 185.0f;
constexpr float kRowStep = 56.0f;
constexpr float kStatusY = 590.0f;
constexpr float kResetY = 655.0f;
struct Column {
    float name, key, pad;
};
// Indexed by a row's group: the first column holds the driving actions, the second the menu
// actions.
constexpr Column kColumns[] = {{130.0f, 320.0f, 500.0f}, {770.0f, 940.0f, 1110.0f}};

/// The largest key code the keyboard delivers (the named keys end at the Alt keys).
constexpr int kLastKeyCode = KeyCode::LeftAlt;

// Null when there is no engine or it has no input system; callers check for that.
const InputSystem* inputSystem() {
    return eng::Engine::exists() ? eng::Engine::current().system<InputSystem>() : nullptr;
}

eng::GameObject& makeLabel(eng::GameObject& parent, const std::string& name, glm::vec2 at,
                           const std::string& text, float scale = 1.0f) {
    eng::GameObject& o = eng::Engine::current().createObject(name, &parent);
    o.transform().setLocalPosition({at.x, at.y, 0.0f});
    o.transform().setLocalScale({scale, scale, 1.0f});
    o.addComponent<eng::Text>().setText(text);
    return o;
}

/// A button at `at` bound to ControlsPage.`operation` on `page`; returns its caption object.
eng::GameObject& makeButton(eng::GameObject& parent, eng::GameObject& page, const std::string& name,
                            glm::vec2 at, const char* operation, const std::string& argument,
                            const std::string& caption) {
    eng::GameObject& o = eng::Engine::current().createObject(name, &parent);
    o.transform().setLocalPosition({at.x, at.y, 0.0f});
    o.addComponent<eng::Image>().setSprite("ui/button");
    // The operation is found by name, so it must be one of the names registered in reflect().
    o.addComponent<eng::Button>().bind(&page, ControlsPage::kTypeName, operation, argument);
    eng::GameObject& label = eng::Engine::current().createObject("Label", &o);
    label.addComponent<eng::Text>().setText(caption);
    return label;
}

// Joins the names with commas, so Escape and P give "Escape, P"; an empty list reads "none".
std::string keysCaption(const std::vector<int>& keys) {
    if (keys.empty()) return "none";
    std::string out;
    for (int k : keys) out += (out.empty() ? "" : ", ") + keyDisplayName(k);
    return out;
}

/// The controller whose controls the page shows and binds: the one last used ("" none yet,
/// which shows the defaults).
std::string activePad() {
    const InputSystem* s = inputSystem();
    return s ? s->activePad() : std::string();
}

/// A key that went down this frame, or None.
int keyPressed(const InputSystem& s) {
    // When several keys go down in the same frame, the lowest code wins.
    for (int code = 1; code <= kLastKeyCode; ++code)
        if (s.keyDown(code)) return code;
    return KeyCode::None;
}

/// A controller button that went down this frame, or a stick or trigger that crossed the
/// press threshold; none if nothing did.
PadControl padPressed(const InputSystem& s) {
    // Buttons are tried before axes, so a button wins over a stick that moves in the same frame.
    for (int b = 0; b < eng::kPadButtonCount; ++b)
        if (s.padButtonDown(static_cast<PadButton>(b))) return PadControl::button(static_cast<PadButton>(b));
    for (int a = 0; a < eng::kPadAxisCount; ++a) {
        const auto axis = static_cast<PadAxis>(a);
        // Comparing with the previous frame makes this a crossing, not a level. With a threshold
        // of 0.5, going from 0.3 to 0.6 counts, while 0.6 to 0.9 does not, so a stick already held
        // over when the wait begins is not captured until it is released and pushed again.
        const float now = s.padAxis(axis), before = s.previousPadAxis(axis);
        if (now >= eng::kPadPressThreshold && before < eng::kPadPressThreshold)
            return PadControl::axisPositive(axis);
        if (now <= -eng::kPadPressThreshold && before > -eng::kPadPressThreshold)
            return PadControl::axisNegative(axis);
    }
    return {};
}

bool anyPadInput(const InputSystem& s) { return padPressed(s).kind != PadControl::Kind::None; }

// Compares text, not pointers, as the action may come from a button argument. The returned pointer
// stays valid because the table is static; an unknown action gives null.
const ControlsPageRow* rowOf(const std::string& action) {
    for (const ControlsPageRow& r : controlsPageRows())
        if (action == r.action) return &r;
    return nullptr;
}

}  // namespace

void ControlsPage::reflect(eng::Fields& f) {
    f.field("settingPanel", settingPanel)
        .field("keyLabels", keyLabels)
        .field("padLabels", padLabels)
        .field("status", status)
        .op("Open", &ControlsPage::Open)
        .op("Close", &ControlsPage::Close)
        .op(kChooseKey, &ControlsPage::ChooseKey)
        .op(kChoosePad, &ControlsPage::ChoosePad)
        .op("ResetDefaults", &ControlsPage::ResetDefaults);
}

bool ControlsPage::takesInput() { return gTakingInput != nullptr; }

void ControlsPage::build() {
    if (built_) return;
    built_ = true;
    eng::GameObject& page = gameObject();
    makeLabel(page, "Title", {640.0f, kTitleY}, "Controls", 1.5f);
    for (const Column& c : kColumns) {
        makeLabel(page, "KeyHeader", {c.key, kHeaderY}, "Keyboard");
        makeLabel(page, "PadHeader", {c.pad, kHeaderY}, "Controller");
    }
    // Counts the rows placed so far in each group, so both columns start at the top. Horn is the
    // sixth driving row: 185 + 5 * 56 = 465. A group other than 0 or 1 would index past this array
    // and kColumns.
    int perGroup[2] = {0, 0};
    for (const ControlsPageRow& r : controlsPageRows()) {
        const Column& c = kColumns[r.group];
        const float y = kFirstRowY + kRowStep * static_cast<float>(perGroup[r.group]++);
        eng::GameObject& row = eng::Engine::current().createObject(r.action, &page);
        makeLabel(row, "Name", {c.name, y}, r.label);
        // One entry is added to each list per row, in table order; refresh relies on index i
        // meaning the same row in all three.
        keyLabels.push_back(&makeButton(row, page, "KeyButton", {c.key, y}, kChooseKey, r.action, ""));
        padLabels.push_back(&makeButton(row, page, "PadButton", {c.pad, y}, kChoosePad, r.action, ""));
    }
    status = &makeLabel(page, "Status", {640.0f, kStatusY}, "");
    makeButton(page, page, "ResetButton", {640.0f, kResetY}, "ResetDefaults", "", "Reset to defaults");
    // The menus' Back action leaves the page by its Back button.
    eng::GameObject& back =
        *makeButton(page, page, "BackButton", {100.0f, 80.0f}, "Close", "", "Back").parent();
    // makeButton returns the caption, so its parent, the button object itself, is what receives
    // the component.
    back.addComponent<MenuBackButton>();
}

// build() has to run before refresh(), which does nothing on an unbuilt page. A wait or message
// left from an earlier visit is dropped.
void ControlsPage::Open() {
    build();
    waiting_ = Waiting::None;
    done_.clear();
    if (settingPanel) settingPanel->setActive(false);
    gameObject().setActive(true);
    refresh();
}

void ControlsPage::Close() {
    waiting_ = Waiting::None;
    gameObject().setActive(false);
    if (settingPanel) settingPanel->setActive(true);
}

void ControlsPage::OnDisable() {
    waiting_ = Waiting::None;
    // Update is the other place that releases the claim, so a page switched off in the middle of a
    // wait must do it here. The comparison leaves another page's claim alone.
    if (gTakingInput == this) gTakingInput = nullptr;
}

// An action that is not in the table is ignored. A wait already under way, for a key or a control,
// is replaced by this one.
void ControlsPage::ChooseKey(const std::string& action) {
    const ControlsPageRow* row = rowOf(action);
    if (!row) return;
    waiting_ = Waiting::Key;
    waitingAction_ = action;
    gTakingInput = this;
    refresh();
}

void ControlsPage::ChoosePad(const std::string& action) {
    const ControlsPageRow* row = rowOf(action);
    if (!row) return;
    waiting_ = Waiting::Pad;
    waitingAction_ = action;
    gTakingInput = this;
    refresh();
}

void ControlsPage::ResetDefaults() {
    waiting_ = Waiting::None;
    InputActions::resetToDefaults();
    // Set before store(), which overwrites it with a failure message if saving does not work.
    done_ = "Default controls restored";
    store();
    refresh();
}

void ControlsPage::store() {
    eng::PreferencesStore* prefs = eng::PreferencesStore::current();
    // Without a persistent store the new bindings still apply, but nothing is written and no
    // message is shown.
    if (!prefs || !prefs->persistent()) return;
    if (const eng::Status saved = saveControls(prefs->file()); !saved) {
        eng::logWarning("Controls not kept: {}", saved.error());
        done_ = "The controls could not be saved";
    }
}

void ControlsPage::Update() {
    // The frame after a capture the keys are the menus' again.
    if (gTakingInput == this && waiting_ == Waiting::None) gTakingInput = nullptr;
    const InputSystem* s = inputSystem();
    if (s && waiting_ != Waiting::None) {
        // Never null here: a wait starts only after rowOf has found the action, and the table does
        // not change.
        const ControlsPageRow* row = rowOf(waitingAction_);
        if (waiting_ == Waiting::Key) {
            // Escape is an ordinary key in this branch and gets bound like the others; the way to
            // cancel is a controller press.
            if (const int key = keyPressed(*s); key != KeyCode::None) {
                // The key is accepted even if another action uses it; the clash is then reported
                // on the status line by refresh().
                InputActions::bindKeys(waitingAction_, {key});
                done_ = fmt::format("{}: {}", row->label, keyDisplayName(key));
                waiting_ = Waiting::None;
                store();
            } else if (anyPadInput(*s)) {
                waiting_ = Waiting::None;  // a controller's press while a key is wanted: never mind
                done_.clear();
            }
        } else {
            if (const PadControl c = padPressed(*s); c.kind != PadControl::Kind::None) {
                // Bound for the controller last used, as bindings are kept per controller. Keys
                // other than Escape are ignored during this wait.
                InputActions::bindPad(waitingAction_, s->activePad(), c);
                done_ = fmt::format("{}: {}", row->label, padDisplayName(c));
                waiting_ = Waiting::None;
                store();
            } else if (s->keyDown(KeyCode::Escape)) {
                waiting_ = Waiting::None;
                done_.clear();
            }
        }
    }
    // Runs even without a capture, so the captions follow when the player switches to another
    // controller.
    refresh();
}

std::string ControlsPage::conflicts() const {
    const auto& rows = controlsPageRows();
    const std::string pad = activePad();
    std::vector<std::string> found;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a row with itself. Three
        // actions on one key give three pairs, so the line names the first and adds "(and 2
        // more)".
        for (size_t k = i + 1; k < rows.size(); ++k) {
            if (rows[i].group != rows[k].group) continue;
            for (int key : InputActions::keys(rows[i].action)) {
                const auto other = InputActions::keys(rows[k].action);
                if (std::find(other.begin(), other.end(), key) != other.end())
                    found.push_back(fmt::format("{} and {} both use {}", rows[i].label, rows[k].label,
                                                keyDisplayName(key)));
            }
            const PadControl a = InputActions::pad(rows[i].action, pad),
                             b = InputActions::pad(rows[k].action, pad);
            // Two actions without a control would compare equal, so None is ruled out first.
            if (a.kind != PadControl::Kind::None && a == b)
                found.push_back(
                    fmt::format("{} and {} both use {}", rows[i].label, rows[k].label, padDisplayName(a)));
        }
    }
    if (found.empty()) return "";
    std::string out = "Conflict: " + found.front();
    if (found.size() > 1) out += fmt::format(" (and {} more)", found.size() - 1);
    return out;
}

void ControlsPage::refresh() {
    if (!built_) return;
    const auto& rows = controlsPageRows();
    const std::string pad = activePad();
    for (size_t i = 0; i < rows.size() && i < keyLabels.size() && i < padLabels.size(); ++i) {
        // waitingAction_ keeps its value after the wait ends, so the lines below also test
        // waiting_ before showing "...".
        const bool waitingHere = waitingAction_ == rows[i].action;
        std::string keys = keysCaption(InputActions::keys(rows[i].action));
        std::string control = padDisplayName(InputActions::pad(rows[i].action, pad));
        if (waitingHere && waiting_ == Waiting::Key) keys = "...";
        if (waitingHere && waiting_ == Waiting::Pad) control = "...";
        if (auto* t = keyLabels[i] ? keyLabels[i]->getComponent<eng::Text>() : nullptr) t->setText(keys);
        if (auto* t = padLabels[i] ? padLabels[i]->getComponent<eng::Text>() : nullptr) t->setText(control);
    }
    // The order of the branches is the priority: a prompt hides conflicts, and a conflict hides
    // the last result.
    const ControlsPageRow* row = rowOf(waitingAction_);
    if (waiting_ == Waiting::Key && row) {
        status_ = fmt::format("Press a key for {}", row->label);
    } else if (waiting_ == Waiting::Pad && row) {
        status_ =
            fmt::format("Press a controller button or move a stick for {} (Escape cancels)", row->label);
    } else if (std::string c = conflicts(); !c.empty()) {
        status_ = std::move(c);
    } else {
        status_ = done_;
    }
    if (auto* t = status ? status->getComponent<eng::Text>() : nullptr) t->setText(status_);
}
