// GameWindow: the SDL window, the GL renderer and the ImGui UI layer, started and stopped
// together, and the frame drawn in the order scene, particles, then UI.

#include "engine/backends/backends.h"
#include "engine/backends/gl_renderer.h"
#include "engine/backends/imgui_ui_renderer.h"
#include "engine/backends/screenshot.h"
#include "engine/backends/sdl_controllers.h"
#include "engine/backends/sdl_input.h"
#include "engine/backends/sdl_window.h"
#include "engine/core/log.h"
#include "engine/render/particle_emitters.h"
#include "engine/render/particle_field.h"
#include "engine/render/render_scale.h"
#include "engine/render/scene_view.h"
#include "engine/render/view_frustum.h"
#include "engine/ui/ui_layout.h"

#include <imgui.h>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <chrono>
#include <optional>
#include <vector>

namespace eng {

struct GameWindow::Impl {
    SdlWindow window;
    GlRenderer renderer;
    ImGuiUiRenderer ui;
    SdlControllers controllers;
    ParticleField particles;
    std::vector<ParticleVertex> lines;       // kept to reuse its storage frame after frame
    bool drawn = false;                      // a frame is in the back buffer, ready for a screenshot
    UiOverlay overlay;                       // drawn over the UI every frame until replaced
    std::optional<glm::ivec2> pendingClick;  // window pixel clicked at the next poll
    DrawStats draws;                         // of the frame drawn last
    RenderScaleControl scale;
    // When the drawing of the frame in the back buffer began, if it showed a scene, and how
    // long its drawing took up to `present`: that and the time its swap waits for the driver
    // are what the render scale can change. The game's step in between is not.
    std::optional<std::chrono::steady_clock::time_point> sceneFrameStart;
    double sceneDrawSeconds = 0.0;
    bool swapPending = false;  // a presented frame waits to be shown
};

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

namespace {

/// A software renderer takes and frees buffers of megabytes every frame. By default the C
/// library hands such blocks back to the system when freed (from the top of the heap, or as
/// mappings of their own) and the next frame faults every page of them in again; kept in the
/// heap, they are reused.
void keepLargeBlocksInTheHeap() {
#if defined(__GLIBC__)
    constexpr int kKeep = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest the C library allows
    mallopt(M_TRIM_THRESHOLD, kKeep);
#endif
}

}  // namespace

Result<std::unique_ptr<GameWindow>> GameWindow::open(const WindowDef& def) {
    keepLargeBlocksInTheHeap();
    auto impl = std::make_unique<Impl>();
    if (Status opened = impl->window.init(def); !opened) return fail(opened.error());
    if (Status started = impl->renderer.init(def.shadows); !started) {
        impl->window.shutdown();
        return fail(started.error());
    }
    if (Status started = impl->ui.init(impl->window.handle(), impl->window.context(), def); !started) {
        impl->renderer.shutdown();
        impl->window.shutdown();
        return fail(started.error());
    }
    impl->scale = RenderScaleControl(def.renderScale, impl->window.paced());
    // Without controller support the game still plays by keyboard and mouse.
    if (Status started = impl->controllers.init(); !started) logWarning("{}", started.error());
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(impl)));
}

GameWindow::~GameWindow() {
    impl_->controllers.shutdown();
    impl_->ui.shutdown();
    impl_->renderer.shutdown();
    impl_->window.shutdown();
}

WindowEvents GameWindow::pollEvents(InputSystem* input) {
    WindowEvents out;
    SDL_Event event;
    if (impl_->pendingClick) {
        // Pressed and released in one poll: the UI layer keeps a press that came as an event
        // for one frame, so the release follows in the next.
        const glm::ivec2 at = *impl_->pendingClick;
        impl_->pendingClick.reset();
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event click{};
            click.button.type = type;
            click.button.windowID = SDL_GetWindowID(impl_->window.handle());
            click.button.button = SDL_BUTTON_LEFT;
            click.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            click.button.clicks = 1;
            click.button.x = at.x;
            click.button.y = at.y;
            SDL_PushEvent(&click);
        }
    }
    while (impl_->window.pollEvent(event)) {
        impl_->ui.processEvent(event);
        if (impl_->controllers.processEvent(event, input)) continue;
        forwardToInput(event, input, out);
        if (event.type == SDL_WINDOWEVENT && impl_->window.trackWindowEvent(event.window))
            out.backgroundChanged = true;
    }
    return out;
}

void GameWindow::drawFrame(const Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    const glm::ivec2 size = impl_->window.drawableSize();
    const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    const SceneView view = buildSceneView(engine, aspect);
    // The frame presented last was drawn by the driver while the game stepped and this one's
    // scene was gathered; it is shown before the back buffer is drawn again.
    showPresented();
    // The scene at the render scale; the UI after it at the window's full resolution.
    const float scale = view.hasCamera ? impl_->scale.scale() : 1.0f;
    impl_->sceneFrameStart.reset();
    if (view.hasCamera) impl_->sceneFrameStart = start;
    impl_->renderer.beginFrame(size.x, size.y, scale);
    impl_->renderer.drawScene(view);
    impl_->particles.update(view.emitters);
    impl_->lines.clear();
    impl_->particles.appendLines(impl_->lines, view.shelters);
    if (view.hasCamera) cullLines(impl_->lines, ViewFrustum(view.projection * view.view));
    impl_->renderer.drawParticles(view, impl_->lines);
    // The driver may draw the scene while the UI is laid out here; the UI's drawing then
    // follows the copy of the scene over the window.
    impl_->renderer.submitScene();
    impl_->ui.beginFrame();
    UiLayout layout = layoutUi(engine, impl_->overlay.drawnHere);
    impl_->ui.draw(layout, impl_->overlay.keepClear);
    impl_->ui.drawOverlay(impl_->overlay);
    impl_->ui.finishFrame();
    impl_->renderer.finishScene();
    impl_->ui.endFrame();
    impl_->drawn = true;
    impl_->draws = {impl_->renderer.drawCalls(), impl_->renderer.triangles(), scale};
    if (const ImDrawData* ui = ImGui::GetDrawData()) {
        for (int i = 0; i < ui->CmdListsCount; ++i) impl_->draws.drawCalls += ui->CmdLists[i]->CmdBuffer.Size;
        impl_->draws.triangles += ui->TotalIdxCount / 3;
    }
}

Status GameWindow::writeScreenshot(const std::string& file) {
    if (!impl_->drawn) return fail("cannot write '" + file + "': no frame has been drawn yet");
    const glm::ivec2 size = impl_->window.drawableSize();
    return writeFramePng(file, size.x, size.y);
}

void GameWindow::present() {
    if (impl_->sceneFrameStart)
        impl_->sceneDrawSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - *impl_->sceneFrameStart).count();
    impl_->renderer.flush();
    impl_->swapPending = true;
    // After this the back buffer is the driver's until the frame has been shown.
    impl_->drawn = false;
}

void GameWindow::showPresented() {
    if (!impl_->swapPending) return;
    impl_->swapPending = false;
    const auto swapStart = std::chrono::steady_clock::now();
    impl_->window.present();
    if (impl_->sceneFrameStart) {
        const std::chrono::duration<double> swap = std::chrono::steady_clock::now() - swapStart;
        impl_->scale.frameDrawn(impl_->sceneDrawSeconds + swap.count());
        impl_->sceneFrameStart.reset();
    }
}

int GameWindow::deliverUiEvents() { return eng::deliverUiEvents(impl_->ui.takeEvents()); }

void GameWindow::discardUiEvents() { (void)impl_->ui.takeEvents(); }

void GameWindow::clickAt(glm::vec2 canvasPoint) {
    const glm::vec2 window = impl_->window.drawableSize();
    const glm::vec2 canvas = UiLayout::kCanvasSize;
    const float scale = std::min(window.x / canvas.x, window.y / canvas.y);
    glm::vec2 pixel = (window - canvas * scale) * 0.5f + canvasPoint * scale;
    // A point of the overlay (an ad) is where the overlay draws it; any other point is one of
    // the UI's, which may have been laid out elsewhere to keep clear of the overlay.
    const bool onOverlay = std::any_of(impl_->overlay.boxes.begin(), impl_->overlay.boxes.end(),
                                       [&](const OverlayBox& box) { return box.rect.contains(canvasPoint); });
    if (!onOverlay) pixel = impl_->ui.lastFit().apply(pixel);
    const glm::ivec2 at{static_cast<int>(pixel.x), static_cast<int>(pixel.y)};
    SDL_WarpMouseInWindow(impl_->window.handle(), at.x, at.y);
    impl_->pendingClick = at;
}

void GameWindow::setOverlay(UiOverlay overlay) { impl_->overlay = std::move(overlay); }

std::vector<int> GameWindow::takeOverlayClicks() { return impl_->ui.takeOverlayClicks(); }

glm::ivec2 GameWindow::size() const { return impl_->window.drawableSize(); }

DrawStats GameWindow::lastDrawStats() const { return impl_->draws; }

bool GameWindow::setFullScreen(bool on) { return impl_->window.setFullScreen(on); }

bool GameWindow::fullScreen() const { return impl_->window.fullScreen(); }

void GameWindow::setWindowSize(glm::ivec2 size) { impl_->window.setWindowSize(size); }

glm::ivec2 GameWindow::windowedSize() const { return impl_->window.windowedSize(); }

bool GameWindow::inBackground() const { return impl_->window.inBackground(); }

}  // namespace eng
