#pragma once
// Where the UI model's elements go on screen, worked out without touching ImGui.
//
// Canvas elements that carry a position (their object, or an ancestor below the root, has a
// non-zero local position) are placed at their world position in canvas pixels: x to the
// right, y down, on a 1280x720 reference canvas that the UI renderer fits to the window.
// A button or slider takes its caption from a child label at its own position ("Label"),
// else its own text, else its object's name; small images on a button (a lock) become a
// badge beside the caption. An image behind placed elements becomes a box around them,
// centred on the canvas when the image's object has no position (a screen-wide panel).
// Hold buttons (pedals) on an object go with its button or slider, which the pointer then
// also holds; on an object with neither they are drawn as a button of their own.
//
// Elements without any position flow into groups, one for each object directly below a
// root (the canvas), in scene order; the renderer draws a group as a small window.
// Internal to the engine, drawn by the window's UI renderer; tested without a display.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace eng {

class Button;
class GameObject;
class Engine;
class HoldButton;
class Slider;

struct UiItem {
    enum class Kind {
        Box,     ///< a backdrop behind the items [first, last) that follow it
        Label,   ///< a text
        Button,  ///< a clickable caption
        Slider,  ///< a value bar with a caption
    };
    Kind kind = Kind::Label;
    std::string id;            ///< unique per frame (object path and kind), for the UI's widget ids
    glm::vec2 position{0.0f};  ///< centre, in canvas pixels (placed items only)
    /// The object's world scale in x and y, kept within [0.25, 8]. Buttons: how much bigger
    /// than its caption needs the button is drawn (a big pedal). Labels: y scales the text
    /// (a title).
    glm::vec2 scale{1.0f};
    std::string text;       ///< label text or caption
    std::string badge;      ///< buttons: names of small images on it ("lock")
    glm::vec4 color{1.0f};  ///< boxes: the image colour
    bool enabled = true;    ///< buttons: clickable; sliders: slidable
    /// Buttons: the one the keyboard or a controller has moved to (`UiFocus`), drawn marked.
    bool focused = false;
    Ref<Button> button;
    Ref<Slider> slider;
    /// Buttons and sliders: the enabled hold buttons on the same object, pressed while the
    /// pointer holds the item; `held` is true while any of them is held.
    std::vector<Ref<HoldButton>> holds;
    bool held = false;
    float value = 0.0f, minValue = 0.0f, maxValue = 1.0f;  ///< sliders
    size_t first = 0, last = 0;                            ///< boxes: indices of the items it frames
    /// Boxes: the image's object has no position of its own (a screen-wide panel), so the
    /// box is drawn centred on the canvas: a corner button in the panel (Back) widens it on
    /// both sides instead of pulling it off the middle.
    bool centred = false;
};

struct UiGroup {
    std::string title;  ///< the group object's name
    /// True when the group shows a panel (pause, level complete): drawn in the middle.
    bool panel = false;
    std::vector<UiItem> items;
};

struct UiLayout {
    static constexpr glm::vec2 kCanvasSize{1280.0f, 720.0f};
    std::vector<UiItem> placed;
    std::vector<UiGroup> groups;
    /// Notices for the player (`Notices`), oldest first: drawn in a small box at the bottom.
    std::vector<std::string> notices;
};

/// The layout of every element active in hierarchy, in scene order, and the notices to show
/// at the engine's current unscaled time. The objects of `leaveOut`, and all below them, are
/// left out: an overlay draws them in its own place (an ad's loading panel).
UiLayout layoutUi(const Engine& engine, const std::vector<Ref<GameObject>>& leaveOut = {});

/// The button that keyboard or controller navigation of the menus has reached; the layout
/// marks its item `focused`. Null when none (the mouse is in use, or nothing was reached).
struct UiFocus {
    static void set(Button* button);
    static Button* get();
};

}  // namespace eng
