#pragma once
// Dear ImGui drawing of the UI layout (ui_layout.h), over the GL scene. Placed elements are
// drawn on an invisible full-window canvas scaled from the 1280x720 reference; groups of
// unplaced elements become small windows, panels in the middle, the others down the left.
// Everything scales with the window as the canvas does (the reference fitted inside it):
// text, padding and widget sizes, with the fonts built again at the scaled size when the
// scale changes, so nothing overlaps or is cut at 800x600 and text stays sharp at 1920x1080.
// Button clicks, slider moves and the pointer going down on or letting go of a hold
// button (while ImGui reports the item held) are recorded as UI events (ui_events.h), never
// acted on while drawing: the window loop delivers them between frames. Internal to the back ends.
//
// init / shutdown around the GL context's life; per frame processEvent for every window
// event, then beginFrame, draw, drawOverlay, finishFrame (all on the CPU), endFrame (GL).

#include "engine/backends/backends.h"
#include "engine/core/result.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_overlay.h"

#include <SDL.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

struct ImFont;
struct ImVec2;

namespace eng {

class ImGuiUiRenderer {
public:
    /// Starts ImGui with its SDL2 and OpenGL3 back ends on `window`'s current context; what
    /// it could not use on failure.
    [[nodiscard]] Status init(SDL_Window* window, SDL_GLContext context, const WindowDef& def);
    void shutdown();
    /// Lets ImGui see a window event (pointer, keys, focus).
    void processEvent(const SDL_Event& event);
    void beginFrame();
    /// Draws into the current ImGui frame (between ImGui::NewFrame and ImGui::Render). The
    /// placed elements keep clear of the `keepClear` areas of the canvas (the overlay's
    /// banners): laid out in the part of the window those leave free (`fitClearOf`).
    void draw(const UiLayout& layout, const std::vector<CanvasRect>& keepClear = {});
    /// Draws `overlay` over everything drawn so far in the frame. While it blocks input, the
    /// actions recorded on the UI beneath in this frame are dropped.
    void drawOverlay(const UiOverlay& overlay);
    /// Ends the frame's UI on the CPU: its triangles are made, nothing is drawn yet.
    void finishFrame();
    /// Renders the UI finished by finishFrame into the current framebuffer.
    void endFrame();
    /// The actions recorded since the last call, in the order they happened.
    std::vector<UiEvent> takeEvents();
    /// The ids of the overlay buttons clicked since the last call, in order.
    std::vector<int> takeOverlayClicks();

    /// Where the last `draw` put each element of the canvas, in window pixels (for layout checks).
    struct PlacedRect {
        std::string id;
        UiItem::Kind kind;
        glm::vec2 min, max;
    };
    const std::vector<PlacedRect>& lastPlaced() const { return placed_; }
    /// The scale of the last `draw`: the window's size over the 1280x720 reference, fitted.
    float scale() const { return windowScale_; }
    /// How the last `draw` moved and shrank the placed elements to keep them clear, in
    /// window pixels (none: nothing had to move).
    const ClearFit& lastFit() const { return fit_; }

private:
    void drawNotices(const std::vector<std::string>& notices, const std::vector<CanvasRect>& keepClear);
    /// The placed elements on the canvas window, in four passes over `items`, clear of the
    /// `keepClear` areas.
    void drawCanvas(const std::vector<UiItem>& items, const std::vector<CanvasRect>& keepClear);
    /// Moves and shrinks the measured elements as a whole into the window's part that the
    /// `keepClear` areas leave free, measuring them again at their new size.
    void keepClearOf(const std::vector<UiItem>& items, const std::vector<CanvasRect>& keepClear);
    /// The window pixel of a point of the 1280x720 reference canvas, fitted and centred (and
    /// moved by the frame's fit).
    ImVec2 toScreen(glm::vec2 canvasPoint) const;
    /// Pass 1: each element's rectangle on screen, from its text and kind, into `placed_`
    /// (boxes get theirs in pass 2).
    void measureItems(const std::vector<UiItem>& items);
    /// Pass 2: each box's rectangle, around the elements it frames (inner boxes too), with a
    /// margin; a centred box is widened to be symmetric about the canvas's middle.
    void frameBoxes(const std::vector<UiItem>& items);
    /// Pass 3: the boxes, under every element whatever the scene order.
    void drawBackdrops(const std::vector<UiItem>& items) const;
    /// Pass 4: labels, buttons and sliders in scene order, at their rectangles.
    void drawElements(const std::vector<UiItem>& items);
    void drawGroups(const std::vector<UiGroup>& groups);
    void drawGroupItem(const UiItem& item);
    // The widgets of buttons and sliders, on the canvas and in groups alike, at the current
    // cursor: they record the player's clicks and moves and track the item's holds.
    void drawButton(const UiItem& item, ImVec2 size);
    void drawSlider(const UiItem& item, const char* label, float width);
    /// After an item was drawn: records pointer down or up on its hold buttons when ImGui's
    /// held state of the item and the model's differ.
    void trackHolds(const UiItem& item);
    struct LabelFont {
        ImFont* font;
        float size;
    };
    /// The font and pixel size of a label: the body size times its scale.
    LabelFont labelFont(const UiItem& item) const;

    /// Sets the scale for the display size of this frame: style sizes and text follow it.
    void applyScale(float scale);
    /// Builds the fonts at `scale` times the window's font size (window path only: the GL
    /// texture is made again at the next frame).
    void buildFonts(float scale);

    bool started_ = false;
    WindowDef def_;
    float scale_ = 1.0f;        ///< sizes of the current frame's elements: the window's, times the fit's
    float windowScale_ = 1.0f;  ///< the window's size over the reference canvas, this frame
    ClearFit fit_;              ///< of the current frame's placed elements
    float fontScale_ = 1.0f;    ///< the scale the fonts were built at
    bool styleSaved_ = false;
    std::vector<PlacedRect> placed_;
    ImFont* font_ = nullptr;
    ImFont* largeFont_ = nullptr;  ///< the body font at twice the size, for large labels
    std::vector<UiEvent> events_;
    std::vector<int> overlayClicks_;
};

}  // namespace eng
