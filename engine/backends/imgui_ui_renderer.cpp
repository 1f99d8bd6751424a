#include "engine/backends/imgui_ui_renderer.h"

#include "engine/ui/notices.h"
#include "engine/ui/ui.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace eng {

namespace {

constexpr float kButtonPadX = 24.0f, kButtonPadY = 12.0f, kButtonMinWidth = 96.0f;
constexpr float kSliderWidth = 280.0f;
constexpr float kBoxPadding = 18.0f;
constexpr float kGroupMargin = 12.0f;
constexpr float kLargeFontFactor = 2.0f;
/// Space kept between the placed elements' backdrops and an area kept clear (reference pixels).
constexpr float kClearMargin = 12.0f;
const ImU32 kTextColor = IM_COL32(255, 255, 255, 255);
const ImU32 kTextShadow = IM_COL32(0, 0, 0, 190);

// ImGui supplies these operators itself when IMGUI_DEFINE_MATH_OPERATORS is set; with both sets
// present the calls would be ambiguous.
ImVec2 operator+(ImVec2 a, ImVec2 b) { return {a.x + b.x, a.y + b.y}; }
ImVec2 operator-(ImVec2 a, ImVec2 b) { return {a.x - b.x, a.y - b.y}; }
ImVec2 operator*(ImVec2 a, float s) { return {a.x * s, a.y * s}; }

struct Rect {
    ImVec2 min{0, 0}, max{0, 0};
    ImVec2 size() const { return max - min; }
};

Rect centred(ImVec2 centre, ImVec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

/// An element's rectangle as the canvas's passes keep it.
Rect screenRect(const ImGuiUiRenderer::PlacedRect& placed) {
    return {{placed.min.x, placed.min.y}, {placed.max.x, placed.max.y}};
}

/// Room kept at the end of a caption for the padlock drawn there.
constexpr const char* kLockRoom = "     ";

/// The names in a button's badge text (space separated).
std::vector<std::string> badgeNames(const std::string& badges) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < badges.size()) {
        const size_t end = std::min(badges.find(' ', at), badges.size());
        if (end > at) out.push_back(badges.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

/// A lock image on a button is drawn as a padlock, not named.
bool showsLock(const UiItem& item) {
    const auto names = badgeNames(item.badge);
    return std::find(names.begin(), names.end(), "lock") != names.end();
}

std::string buttonCaption(const UiItem& item) {
    std::string named;
    for (const std::string& name : badgeNames(item.badge))
        if (name != "lock") named += (named.empty() ? "" : " ") + name;
    std::string caption = named.empty() ? item.text : item.text + "  [" + named + "]";
    if (showsLock(item)) caption += kLockRoom;
    return caption;
}

/// A closed padlock, `size` high, centred on `centre`: a shackle arc over a filled body
/// with a keyhole.
void drawPadlock(ImDrawList* list, ImVec2 centre, float size, ImU32 color) {
    const float bodyW = size * 0.78f, bodyH = size * 0.56f;
    const ImVec2 bodyMin(centre.x - bodyW * 0.5f, centre.y + size * 0.5f - bodyH);
    const ImVec2 bodyMax(centre.x + bodyW * 0.5f, centre.y + size * 0.5f);
    const float r = bodyW * 0.32f;
    const ImVec2 arc(centre.x, bodyMin.y);
    list->PathArcTo(arc, r, 3.14159265f, 2.0f * 3.14159265f, 12);
    list->PathStroke(color, 0, size * 0.13f);
    list->AddLine({arc.x - r, arc.y}, {arc.x - r, arc.y + 1.0f}, color, size * 0.13f);
    list->AddLine({arc.x + r, arc.y}, {arc.x + r, arc.y + 1.0f}, color, size * 0.13f);
    list->AddRectFilled(bodyMin, bodyMax, color, size * 0.1f);
    list->AddCircleFilled({centre.x, bodyMin.y + bodyH * 0.45f}, size * 0.08f, IM_COL32(30, 40, 60, 255));
}

ImU32 boxFill(const glm::vec4& c) {
    // A dark backdrop tinted by the image colour, so white text stays readable on it.
    auto channel = [](float v) {
        return static_cast<int>(255.0f * (0.08f + 0.14f * std::clamp(v, 0.0f, 1.0f)));
    };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b),
                    static_cast<int>(215.0f * std::clamp(c.a, 0.0f, 1.0f)));
}

void shadowedText(ImDrawList* list, ImVec2 at, const std::string& text) {
    list->AddText(at + ImVec2(1.5f, 1.5f), kTextShadow, text.c_str());
    list->AddText(at, kTextColor, text.c_str());
}

void shadowedText(ImDrawList* list, ImFont* font, float size, ImVec2 at, const std::string& text) {
    // The shadow offset grows with the text: at twice the current font size it is 3 pixels instead
    // of 1.5.
    const float shadow = 1.5f * size / ImGui::GetFontSize();
    list->AddText(font, size, at + ImVec2(shadow, shadow), kTextShadow, text.c_str());
    list->AddText(font, size, at, kTextColor, text.c_str());
}

}  // namespace

Status ImGuiUiRenderer::init(SDL_Window* window, SDL_GLContext context, const WindowDef& def) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    started_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the layout comes from the scene, not from a saved file
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.FrameRounding = 8.0f;
    style.WindowRounding = 8.0f;
    style.FramePadding = ImVec2(kButtonPadX * 0.5f, kButtonPadY * 0.5f);
    // Buttons stand out over a bright 3D scene.
    style.Colors[ImGuiCol_Button] = ImVec4(0.16f, 0.40f, 0.74f, 0.92f);
    style.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.26f, 0.54f, 0.94f, 1.0f);
    style.Colors[ImGuiCol_ButtonActive] = ImVec4(0.10f, 0.30f, 0.62f, 1.0f);

    def_ = def;
    buildFonts(1.0f);

    if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) {
        shutdown();
        return fail("the UI cannot use the window");
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        started_ = false;
        return fail("the UI cannot draw with OpenGL 3.3");
    }
    return ok();
}

void ImGuiUiRenderer::buildFonts(float scale) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    font_ = largeFont_ = nullptr;
    // ImGui stops the program on a font file it cannot read, so look before asking it.
    if (!def_.fontFile.empty() && std::ifstream(def_.fontFile).good()) {
        font_ = io.Fonts->AddFontFromFileTTF(def_.fontFile.c_str(), def_.fontSize * scale);
        // Titles and the timer are drawn larger; from a larger atlas they stay sharp.
        if (font_)
            largeFont_ =
                io.Fonts->AddFontFromFileTTF(def_.fontFile.c_str(), def_.fontSize * scale * kLargeFontFactor);
    }
    if (!font_) {
        ImFontConfig config;
        config.SizePixels = 13.0f * scale;
        font_ = io.Fonts->AddFontDefault(&config);
    }
    // Built now, whoever makes the texture: a frame never starts on an atlas without pixels.
    io.Fonts->Build();
    fontScale_ = scale;
}

// Rescales paddings, roundings and spacings. ScaleAllSizes multiplies whatever the style holds, so
// each change starts again from the saved base: going from 1.5 to 2 on top of the old sizes would
// give 3.
void ImGuiUiRenderer::applyScale(float scale) {
    static ImGuiStyle base;  // the style as init left it, before any scaling
    ImGuiStyle& style = ImGui::GetStyle();
    if (!styleSaved_) {
        base = style;
        styleSaved_ = true;
    }
    if (scale != scale_) {
        style = base;
        style.ScaleAllSizes(scale);
        scale_ = scale;
    }
}

// Can be called twice, or after a partly failed init: a back end's user data is set only once that
// back end has started, so one that never did is skipped. The back ends go before the context
// because their data hangs on its IO structure.
void ImGuiUiRenderer::shutdown() {
    if (!started_) return;
    if (ImGui::GetIO().BackendRendererUserData) ImGui_ImplOpenGL3_Shutdown();
    if (ImGui::GetIO().BackendPlatformUserData) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    started_ = false;
    font_ = nullptr;
    largeFont_ = nullptr;
}

void ImGuiUiRenderer::processEvent(const SDL_Event& event) {
    if (started_) ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiUiRenderer::beginFrame() {
    ImGui_ImplSDL2_NewFrame();
    // The GL back end makes its shader and the font texture the first time only.
    ImGui_ImplOpenGL3_NewFrame();
    // A window grown or shrunk by more than a little (resized, full screen on or off) gets
    // fonts built at its scale, before the frame opens: the atlas is cleared and built again
    // and its texture replaced, so ImGui never starts a frame on an atlas without pixels.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float scale = std::min(display.x / UiLayout::kCanvasSize.x, display.y / UiLayout::kCanvasSize.y);
    if (scale > 0.0f && std::abs(scale / fontScale_ - 1.0f) > 0.1f) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        buildFonts(scale);
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGui::NewFrame();
}

// Closes the ImGui frame and builds its draw lists on the CPU, without any GL call, so it can run
// before the window's framebuffer is bound.
void ImGuiUiRenderer::finishFrame() { ImGui::Render(); }

// Issues the GL calls for the lists that finishFrame built, into whichever framebuffer is bound.
// The draw data holds only from Render to the next NewFrame.
void ImGuiUiRenderer::endFrame() { ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData()); }

// Picks the font and pixel size for a label. GetFontSize includes the current window's font scale,
// so call this inside the canvas window, after that scale is set. Beyond 1.25 the large font is
// used if there is one: at 20 pixels, a label of scale 2 is drawn at 40, which is about the size
// the large font was built for.
ImGuiUiRenderer::LabelFont ImGuiUiRenderer::labelFont(const UiItem& item) const {
    const float size = ImGui::GetFontSize() * item.scale.y;
    ImFont* font = largeFont_ && item.scale.y > 1.25f ? largeFont_ : ImGui::GetFont();
    return {font, size};
}

// Reports a hold only when it starts or ends, by comparing ImGui's state with the held flag that
// came with the item, so no state is kept here. IsItemActive asks about the last widget submitted,
// so this must directly follow the button or slider. An item disabled while held counts as let go.
void ImGuiUiRenderer::trackHolds(const UiItem& item) {
    if (item.holds.empty()) return;
    const bool active = ImGui::IsItemActive() && item.enabled;
    if (active == item.held) return;
    for (const Ref<HoldButton>& h : item.holds) events_.push_back({{}, {}, 0.0f, h, active});
}

// The swap leaves the queue empty, so each event is handed out once.
std::vector<UiEvent> ImGuiUiRenderer::takeEvents() {
    std::vector<UiEvent> out;
    out.swap(events_);
    return out;
}

void ImGuiUiRenderer::draw(const UiLayout& layout, const std::vector<CanvasRect>& keepClear) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float scale = std::min(display.x / UiLayout::kCanvasSize.x, display.y / UiLayout::kCanvasSize.y);
    windowScale_ = scale > 0.0f ? scale : 1.0f;
    applyScale(windowScale_);
    drawCanvas(layout.placed, keepClear);
    // The groups at the window's own scale, whatever the canvas's fit.
    applyScale(windowScale_);
    drawGroups(layout.groups);
    drawNotices(layout.notices, keepClear);
}

void ImGuiUiRenderer::drawNotices(const std::vector<std::string>& notices,
                                  const std::vector<CanvasRect>& keepClear) {
    if (notices.empty()) return;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const ImGuiStyle& style = ImGui::GetStyle();
    // Narrow enough to leave the corners free, and placed where it covers no button, slider
    // or ad (the kept-clear areas): at the bottom when that is clear, else as low as it can go.
    const float wrap = display.x * 0.5f;
    ImVec2 size{0.0f, style.WindowPadding.y * 2.0f};
    for (const std::string& notice : notices) {
        const ImVec2 text = ImGui::CalcTextSize(notice.c_str(), nullptr, false, wrap);
        size.x = std::max(size.x, text.x);
        size.y += text.y + style.ItemSpacing.y;
    }
    size.x += style.WindowPadding.x * 2.0f;
    std::vector<Notices::Area> controls;
    for (const PlacedRect& r : placed_)
        if (r.kind == UiItem::Kind::Button || r.kind == UiItem::Kind::Slider)
            controls.push_back({r.min, r.max});
    // The kept-clear areas are on the reference canvas: into window pixels, with a margin.
    const float margin = kClearMargin * windowScale_;
    const glm::vec2 offset = (glm::vec2(display.x, display.y) - UiLayout::kCanvasSize * windowScale_) * 0.5f;
    for (const CanvasRect& area : keepClear)
        controls.push_back({offset + area.min * windowScale_ - glm::vec2(margin),
                            offset + area.max * windowScale_ + glm::vec2(margin)});
    const glm::vec2 at = Notices::boxPlace({size.x, size.y}, {display.x, display.y}, 12.0f, controls);
    // Above everything else, never taking the pointer or the keyboard.
    ImGui::SetNextWindowPos({at.x, at.y}, ImGuiCond_Always);
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.75f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    ImGui::Begin("##notices", nullptr, flags);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
    for (const std::string& notice : notices) ImGui::TextUnformatted(notice.c_str());
    ImGui::PopTextWrapPos();
    ImGui::End();
}

void ImGuiUiRenderer::drawCanvas(const std::vector<UiItem>& items, const std::vector<CanvasRect>& keepClear) {
    // The canvas window first: text is measured at its font scale.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(display);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoBringToFrontOnFocus |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##canvas", nullptr, flags);
    ImGui::PopStyleVar(2);
    // Text at the scale of the frame, from fonts built at (about) that scale.
    ImGui::SetWindowFontScale(scale_ / fontScale_);

    fit_ = {};
    measureItems(items);
    keepClearOf(items, keepClear);
    frameBoxes(items);
    drawBackdrops(items);
    drawElements(items);
    ImGui::End();
}

ImVec2 ImGuiUiRenderer::toScreen(glm::vec2 canvasPoint) const {
    const glm::vec2 display{ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y};
    const glm::vec2 offset = (display - UiLayout::kCanvasSize * windowScale_) * 0.5f;
    const glm::vec2 at = fit_.apply(offset + canvasPoint * windowScale_);
    return {at.x, at.y};
}

void ImGuiUiRenderer::keepClearOf(const std::vector<UiItem>& items,
                                  const std::vector<CanvasRect>& keepClear) {
    if (keepClear.empty()) return;
    // The elements' extent with their backdrops' padding: the backdrops keep clear too.
    CanvasRect content{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == UiItem::Kind::Box) continue;
        content.min = glm::min(content.min, placed_[i].min);
        content.max = glm::max(content.max, placed_[i].max);
    }
    if (content.min.x > content.max.x) return;
    const float padding = kBoxPadding * windowScale_, margin = kClearMargin * windowScale_;
    content.min -= glm::vec2(padding);
    content.max += glm::vec2(padding);
    const glm::vec2 display{ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y};
    std::vector<CanvasRect> obstacles;
    obstacles.reserve(keepClear.size());
    for (const CanvasRect& area : keepClear) {
        const ImVec2 min = toScreen(area.min), max = toScreen(area.max);
        obstacles.push_back({{min.x - margin, min.y - margin}, {max.x + margin, max.y + margin}});
    }
    const ClearFit fit = fitClearOf(content, {{0.0f, 0.0f}, display}, obstacles);
    if (!fit.moves()) return;
    // Measured again at the new size: text, padding and widgets all shrink together.
    fit_ = fit;
    applyScale(windowScale_ * fit.scale);
    ImGui::SetWindowFontScale(scale_ / fontScale_);
    measureItems(items);
}

void ImGuiUiRenderer::measureItems(const std::vector<UiItem>& items) {
    const float padX = kButtonPadX * scale_, padY = kButtonPadY * scale_, minWidth = kButtonMinWidth * scale_;
    const float sliderWidth = kSliderWidth * scale_;
    placed_.clear();
    for (const UiItem& item : items) {
        const ImVec2 centre = toScreen(item.position);
        Rect r;
        switch (item.kind) {
            case UiItem::Kind::Box: break;
            case UiItem::Kind::Label: {
                const LabelFont f = labelFont(item);
                r = centred(centre, f.font->CalcTextSizeA(f.size, FLT_MAX, 0.0f, item.text.c_str()));
                break;
            }
            case UiItem::Kind::Button: {
                const ImVec2 text = ImGui::CalcTextSize(buttonCaption(item).c_str());
                const ImVec2 size{std::max(text.x + 2 * padX, minWidth) * item.scale.x,
                                  (text.y + 2 * padY) * item.scale.y};
                r = centred(centre, size);
                break;
            }
            case UiItem::Kind::Slider: {
                const ImVec2 caption = ImGui::CalcTextSize(item.text.c_str());
                const float height = ImGui::GetFrameHeight();
                r = centred(centre, {sliderWidth, height});
                r.min.x -= caption.x + ImGui::GetStyle().ItemSpacing.x;
                break;
            }
        }
        placed_.push_back({item.id, item.kind, {r.min.x, r.min.y}, {r.max.x, r.max.y}});
    }
}

void ImGuiUiRenderer::frameBoxes(const std::vector<UiItem>& items) {
    const float boxPadding = kBoxPadding * scale_;
    // From the last to the first: a box inside another is framed before the one around it.
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i].kind != UiItem::Kind::Box) continue;
        Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (size_t k = items[i].first; k < items[i].last && k < items.size(); ++k) {
            const PlacedRect& framed = placed_[k];
            r.min = {std::min(r.min.x, framed.min.x), std::min(r.min.y, framed.min.y)};
            r.max = {std::max(r.max.x, framed.max.x), std::max(r.max.y, framed.max.y)};
        }
        r = {r.min - ImVec2(boxPadding, boxPadding), r.max + ImVec2(boxPadding, boxPadding)};
        if (items[i].centred) {
            const float middle = toScreen(UiLayout::kCanvasSize * 0.5f).x;
            const float half = std::max(middle - r.min.x, r.max.x - middle);
            r.min.x = middle - half;
            r.max.x = middle + half;
        }
        placed_[i].min = {r.min.x, r.min.y};
        placed_[i].max = {r.max.x, r.max.y};
    }
}

void ImGuiUiRenderer::drawBackdrops(const std::vector<UiItem>& items) const {
    ImDrawList* list = ImGui::GetWindowDrawList();
    // Boxes are backdrops: all of them go under every element, whatever the scene order.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != UiItem::Kind::Box) continue;
        const Rect r = screenRect(placed_[i]);
        list->AddRectFilled(r.min, r.max, boxFill(items[i].color), 12.0f);
        list->AddRect(r.min, r.max, IM_COL32(255, 255, 255, 60), 12.0f);
    }
}

void ImGuiUiRenderer::drawElements(const std::vector<UiItem>& items) {
    const float sliderWidth = kSliderWidth * scale_;
    ImDrawList* list = ImGui::GetWindowDrawList();
    for (size_t i = 0; i < items.size(); ++i) {
        const UiItem& item = items[i];
        const Rect r = screenRect(placed_[i]);
        ImGui::PushID(item.id.c_str());
        switch (item.kind) {
            case UiItem::Kind::Box: break;
            case UiItem::Kind::Label: {
                const LabelFont f = labelFont(item);
                shadowedText(list, f.font, f.size, r.min, item.text);
                break;
            }
            case UiItem::Kind::Button:
                ImGui::SetCursorScreenPos(r.min);
                drawButton(item, r.size());
                break;
            case UiItem::Kind::Slider:
                // The caption is drawn to the left of the bar, over the scene.
                shadowedText(list, {r.min.x, r.min.y + ImGui::GetStyle().FramePadding.y}, item.text);
                ImGui::SetCursorScreenPos({r.max.x - sliderWidth, r.min.y});
                drawSlider(item, "##value", sliderWidth);
                break;
        }
        ImGui::PopID();
    }
}

// Maps colours straight to bytes, without the darkening of boxFill: 0.5 becomes 127.
static ImU32 colorOf(const glm::vec4& c) {
    auto channel = [](float v) { return static_cast<int>(255.0f * std::clamp(v, 0.0f, 1.0f)); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

void ImGuiUiRenderer::drawOverlay(const UiOverlay& overlay) {
    if (overlay.blocksInput) events_.clear();
    if (overlay.boxes.empty()) return;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const ImVec2 canvas{UiLayout::kCanvasSize.x, UiLayout::kCanvasSize.y};
    const float scale = std::min(display.x / canvas.x, display.y / canvas.y);
    const ImVec2 offset = (display - canvas * scale) * 0.5f;
    auto toScreen = [&](glm::vec2 p) { return offset + ImVec2(p.x, p.y) * scale; };

    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(display);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                             ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoNav;
    // A blocking overlay takes the pointer and stays on top; one that does not block lets
    // every click through to the UI beneath.
    if (overlay.blocksInput)
        ImGui::SetNextWindowFocus();
    else
        flags |= ImGuiWindowFlags_NoInputs;
    // No frame around the screen-sized window: a full-screen ad reaches the window's edges.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##overlay", nullptr, flags);
    ImGui::PopStyleVar(2);
    ImDrawList* list = ImGui::GetWindowDrawList();
    for (size_t i = 0; i < overlay.boxes.size(); ++i) {
        const OverlayBox& box = overlay.boxes[i];
        const Rect r{toScreen(box.rect.min), toScreen(box.rect.max)};
        if (box.clickId >= 0) {
            ImGui::PushID(static_cast<int>(i));
            ImGui::SetCursorScreenPos(r.min);
            ImGui::PushStyleColor(ImGuiCol_Button, colorOf(box.fill));
            ImGui::PushStyleColor(ImGuiCol_Text, colorOf(box.textColor));
            if (ImGui::Button(box.text.c_str(), r.size())) overlayClicks_.push_back(box.clickId);
            ImGui::PopStyleColor(2);
            ImGui::PopID();
            continue;
        }
        // A box over the whole canvas has square corners, so nothing beneath shows at them.
        const bool wholeCanvas = box.rect.min == glm::vec2(0.0f) && box.rect.max == UiLayout::kCanvasSize;
        const float rounding = wholeCanvas ? 0.0f : 6.0f;
        if (box.fill.a > 0.0f) list->AddRectFilled(r.min, r.max, colorOf(box.fill), rounding);
        if (box.border.a > 0.0f) list->AddRect(r.min, r.max, colorOf(box.border), rounding, 0, 2.0f);
        if (box.text.empty()) continue;
        ImFont* font = largeFont_ && box.textScale > 1.25f ? largeFont_ : ImGui::GetFont();
        const float size = ImGui::GetFontSize() * box.textScale * scale;
        const ImVec2 text = font->CalcTextSizeA(size, FLT_MAX, 0.0f, box.text.c_str());
        list->AddText(font, size, (r.min + r.max) * 0.5f - text * 0.5f, colorOf(box.textColor),
                      box.text.c_str());
    }
    ImGui::End();
}

std::vector<int> ImGuiUiRenderer::takeOverlayClicks() {
    std::vector<int> out;
    out.swap(overlayClicks_);
    return out;
}

// Stacks the groups in two independent columns: panels down the middle from a fifth of the display
// height, the others down the left edge.
void ImGuiUiRenderer::drawGroups(const std::vector<UiGroup>& groups) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    const float margin = kGroupMargin * scale_;
    float leftY = margin, middleY = display.y * 0.2f;
    for (size_t i = 0; i < groups.size(); ++i) {
        const UiGroup& group = groups[i];
        // A reference, so advancing it after the window moves only the column this group belongs
        // to.
        float& y = group.panel ? middleY : leftY;
        if (group.panel)
            ImGui::SetNextWindowPos({display.x * 0.5f, y}, ImGuiCond_Always, {0.5f, 0.0f});
        else
            ImGui::SetNextWindowPos({margin, y}, ImGuiCond_Always);
        // Wide enough for its title, which ImGui's auto-size leaves out.
        const float titleWidth = ImGui::CalcTextSize(group.title.c_str()).x * scale_ / fontScale_ +
                                 2 * ImGui::GetStyle().WindowPadding.x;
        ImGui::SetNextWindowSizeConstraints({titleWidth + margin, 0}, {display.x, display.y});
        // Titles may repeat; the index keeps each group its own window.
        ImGui::Begin((group.title + "##group" + std::to_string(i)).c_str(), nullptr, flags);
        ImGui::SetWindowFontScale(scale_ / fontScale_);
        for (const UiItem& item : group.items) {
            ImGui::PushID(item.id.c_str());
            drawGroupItem(item);
            ImGui::PopID();
        }
        // ImGui sized this window from content measured in an earlier frame, so when a group
        // grows, those below it move a frame later.
        y += ImGui::GetWindowSize().y + margin;
        ImGui::End();
    }
}

// ImGui lays these items out one under another, so their canvas position and scale are not used,
// and boxes draw nothing.
void ImGuiUiRenderer::drawGroupItem(const UiItem& item) {
    switch (item.kind) {
        case UiItem::Kind::Box: break;
        case UiItem::Kind::Label: ImGui::TextUnformatted(item.text.c_str()); break;
        // A height of zero lets ImGui fit the button to its text and frame padding.
        case UiItem::Kind::Button: drawButton(item, {kButtonMinWidth * 1.6f * scale_, 0}); break;
        // ImGui puts the caption to the right of the bar.
        case UiItem::Kind::Slider: drawSlider(item, item.text.c_str(), kSliderWidth * 0.7f * scale_); break;
    }
}

void ImGuiUiRenderer::drawButton(const UiItem& item, ImVec2 size) {
    ImGui::BeginDisabled(!item.enabled);
    const std::string caption = buttonCaption(item);
    if (ImGui::Button(caption.c_str(), size) && item.enabled && item.button)
        events_.push_back({item.button, {}, 0.0f, {}, false});
    if (showsLock(item)) {
        // In the room the caption keeps at its end, which ImGui centres with the text.
        const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
        const float captionWidth = ImGui::CalcTextSize(caption.c_str()).x;
        const float room = ImGui::CalcTextSize(kLockRoom).x;
        const ImVec2 at((min.x + max.x + captionWidth - room) * 0.5f, (min.y + max.y) * 0.5f);
        drawPadlock(ImGui::GetWindowDrawList(), at, ImGui::GetFontSize() * 1.1f, IM_COL32(245, 200, 70, 255));
    }
    // The button the keyboard or controller has reached gets a bright frame.
    if (item.focused)
        ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin() - ImVec2(3, 3),
                                            ImGui::GetItemRectMax() + ImVec2(3, 3),
                                            IM_COL32(255, 210, 60, 255), 6.0f, 0, 3.0f);
    trackHolds(item);
    ImGui::EndDisabled();
}

void ImGuiUiRenderer::drawSlider(const UiItem& item, const char* label, float width) {
    // ImGui edits this copy and the item keeps its value. The change leaves as an event, and the
    // bar shows it for good only once a later layout carries the new value.
    float value = item.value;
    ImGui::SetNextItemWidth(width);
    ImGui::BeginDisabled(!item.enabled);
    if (ImGui::SliderFloat(label, &value, item.minValue, item.maxValue, "%.2f") && item.enabled)
        events_.push_back({{}, item.slider, value, {}, false});
    trackHolds(item);
    ImGui::EndDisabled();
}

}  // namespace eng
