#include "game/frontend/menu_navigation.h"

#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_layout.h"
#include "game/frontend/controls_page.h"
#include "game/frontend/menu_back_button.h"

#include <glm/glm.hpp>

#include <cmath>
#include <limits>
#include <vector>

using eng::Input;
using eng::InputActions;
using eng::KeyCode;
using eng::PadButton;
using eng::PadControl;

namespace {

struct Direction {
    const char* action;
    glm::vec2 way;  // canvas pixels, y down
};
const Direction kDirections[] = {{MenuNavigation::kUp, {0, -1}},
                                 {MenuNavigation::kDown, {0, 1}},
                                 {MenuNavigation::kLeft, {-1, 0}},
                                 {MenuNavigation::kRight, {1, 0}}};

struct Target {
    eng::Button* button;
    glm::vec2 position;
};

/// The clickable buttons on screen with a place: their own on the canvas; buttons in a
/// group window are stacked below each other in their order, right of the canvas.
std::vector<Target> targets(const eng::Engine& engine) {
    std::vector<Target> out;
    const eng::UiLayout layout = eng::layoutUi(engine);
    for (const eng::UiItem& item : layout.placed)
        if (item.kind == eng::UiItem::Kind::Button && item.enabled && item.button.get())
            out.push_back({item.button.get(), item.position});
    float y = 0.0f;
    for (const eng::UiGroup& group : layout.groups)
        for (const eng::UiItem& item : group.items)
            if (item.kind == eng::UiItem::Kind::Button && item.enabled && item.button.get())
                out.push_back({item.button.get(), {eng::UiLayout::kCanvasSize.x + 100.0f, y += 40.0f}});
    return out;
}

/// The nearest target from `from` in direction `way`, straying sideways counting double.
eng::Button* nearest(const std::vector<Target>& all, const Target& from, glm::vec2 way) {
    eng::Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Target& t : all) {
        if (t.button == from.button) continue;
        const glm::vec2 v = t.position - from.position;
        const float along = glm::dot(v, way);
        if (along <= 1.0f) continue;
        const float score = along + 2.0f * std::abs(v.x * way.y - v.y * way.x);
        if (score < bestScore) {
            bestScore = score;
            best = t.button;
        }
    }
    return best;
}

}  // namespace

void MenuNavigation::declareActions() {
    InputActions::declare(kUp, {{KeyCode::UpArrow}, PadControl::button(PadButton::DpadUp)});
    InputActions::declare(kDown, {{KeyCode::DownArrow}, PadControl::button(PadButton::DpadDown)});
    InputActions::declare(kLeft, {{KeyCode::LeftArrow}, PadControl::button(PadButton::DpadLeft)});
    InputActions::declare(kRight, {{KeyCode::RightArrow}, PadControl::button(PadButton::DpadRight)});
    InputActions::declare(kPress, {{KeyCode::Return}, PadControl::button(PadButton::A)});
    // Not Escape: on the main menu the game itself answers Escape with its exit question.
    InputActions::declare(kBack, {{KeyCode::Backspace}, PadControl::button(PadButton::B)});
}

void MenuNavigation::betweenFrames(const eng::Engine& engine, bool driving) {
    if (driving || Input::getPointerDown()) {
        eng::UiFocus::set(nullptr);
        return;
    }
    if (ControlsPage::takesInput()) return;
    if (Input::actionDown(kBack)) {
        for (const Target& t : targets(engine))
            if (t.button->gameObject().getComponent<MenuBackButton>()) {
                t.button->click();
                return;
            }
    }
    const Direction* moved = nullptr;
    for (const Direction& d : kDirections)
        if (Input::actionDown(d.action)) moved = &d;
    const bool press = Input::actionDown(kPress);
    if (!moved && !press) return;

    const std::vector<Target> all = targets(engine);
    if (all.empty()) return;
    const Target* current = nullptr;
    for (const Target& t : all)
        if (t.button == eng::UiFocus::get()) current = &t;
    if (!current) {
        // The first move or press only shows where the mark starts: nothing is clicked unseen.
        eng::UiFocus::set(all.front().button);
        return;
    }
    if (moved) {
        if (eng::Button* next = nearest(all, *current, moved->way)) eng::UiFocus::set(next);
    } else {
        current->button->click();
    }
}
