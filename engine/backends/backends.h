#pragma once
// The windowed front end: an SDL2 window with an OpenGL 3.3 core context, a GL renderer that
// draws the render model (engine/render), Dear ImGui drawing of the UI model (engine/ui),
// PNG screenshots of the frame, and SDL2_mixer sound output. Headless runs and tests of other
// modules need none of it; only the game executable links this library. No SDL, OpenGL or
// ImGui type appears in this header.
//
// One frame, as the window loop runs it:
//
//   auto events = window.pollEvents(input);   // keys and pointer into the InputSystem
//   engine.step(seconds);                     // its render phase calls window.drawFrame(engine)
//   window.present();                         // (after writeScreenshot, if one is wanted)
//   window.showPresented();                   // only before the loop waits (a frame rate cap)
//   window.deliverUiEvents();                 // clicks and slider moves, between frames

#include "engine/core/result.h"
#include "engine/render/round_shadows.h"
#include "engine/ui/ui_overlay.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioBackend;
class Engine;
class InputSystem;

struct WindowDef {
    std::string title;        ///< window caption: the game's (`EngineDef::windowTitle`)
    int width = 1280;         ///< pixels
    int height = 720;         ///< pixels
    bool fullScreen = false;  ///< open in desktop full screen
    bool vsync = true;        ///< swap on the display's refresh (the windowed default frame pacing)
    /// TrueType font for the UI; empty or unreadable: ImGui's built-in font.
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    float fontSize = 20.0f;  ///< pixels
    /// Share of the window's width and height the 3D scene is drawn at before it is stretched
    /// over the window (RenderScaleControl): 0.35 to 1, or 0 for automatic.
    float renderScale = 0.0f;
    /// How the sun's shadow is drawn: a shadow map, round shadows under vehicles and props,
    /// or (Auto) round shadows on a software rasteriser and the map elsewhere.
    ShadowSetting shadows = ShadowSetting::Auto;
};

/// What one poll of the window's events asked of the loop.
struct WindowEvents {
    bool closeRequested = false;  ///< the window was closed
    bool screenshotKey = false;   ///< F12 was pressed
    bool fullScreenKey = false;   ///< F11 or Alt+Enter was pressed
    /// Set when the window's state changed in this poll: it lost or regained the keyboard
    /// focus, or was minimised or restored. `inBackground()` tells the state now.
    bool backgroundChanged = false;
};

/// What the last drawn frame cost the GPU: draw calls and triangles of the scene,
/// particles and UI.
struct DrawStats {
    long drawCalls = 0;
    long triangles = 0;
    float renderScale = 1.0f;  ///< share of the window's width and height the scene was drawn at
};

/// The game's window. Open it once; destroying it shuts the UI layer, the renderer and SDL's
/// video down in that order.
class GameWindow {
public:
    /// Opens the window, its GL context, the renderer and the UI layer. Fails (one line) when
    /// no display can be opened or OpenGL 3.3 core is not available.
    [[nodiscard]] static Result<std::unique_ptr<GameWindow>> open(const WindowDef& def);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Takes every pending window event: the UI layer sees each one, keys and the pointer are
    /// queued on `input` (if given) for the next frame, and losing focus releases every key.
    WindowEvents pollEvents(InputSystem* input);
    /// Draws the scene seen by the rendering camera, at the render scale (`WindowDef`), and
    /// then the UI model of `engine` at the window's resolution into the back buffer. Button
    /// clicks and slider moves are kept for `deliverUiEvents`.
    void drawFrame(const Engine& engine);
    /// Writes the frame drawn last as a PNG of the window's size; call it before `present`.
    [[nodiscard]] Status writeScreenshot(const std::string& file);
    /// Hands the drawn frame to the driver to be shown. The swap itself waits for the start of
    /// the next `drawFrame`, after the game has stepped: a software rasteriser draws the frame
    /// on its own threads meanwhile, where the swap would have made the game's thread wait.
    void present();
    /// Shows a presented frame now (nothing when none waits). A loop that is about to wait
    /// rather than draw the next frame calls it first. An automatic render scale learns from
    /// the time the frame took, from the start of its drawing to its swap.
    void showPresented();
    /// Clicks the buttons and moves the sliders the player used in the last drawn frame, in
    /// the order used. Elements destroyed since are skipped. Returns how many were delivered.
    int deliverUiEvents();
    /// Drops the clicks and slider moves kept so far without delivering them.
    void discardUiEvents();
    /// The overlay drawn over the UI from the next `drawFrame` on (the app's ad screens);
    /// the UI's placed elements keep clear of its areas.
    void setOverlay(UiOverlay overlay);
    /// The ids of the overlay buttons the player clicked since the last call, in order.
    std::vector<int> takeOverlayClicks();
    /// Moves the pointer to `canvasPoint` (1280x720 reference canvas, as the UI is laid out)
    /// now and clicks the left button there with the next `pollEvents`, as a player's mouse
    /// would (automation scripts in a window). A point on an overlay's box is the overlay's;
    /// any other is the UI's, moved with it where the UI keeps clear of the overlay.
    void clickAt(glm::vec2 canvasPoint);

    glm::ivec2 size() const;
    /// Draw calls and triangles of the frame drawn last.
    DrawStats lastDrawStats() const;

    /// Desktop full screen (the window covers its display at the desktop's resolution) or
    /// a window of the size it had before. Returns false when the display refused.
    bool setFullScreen(bool on);
    bool fullScreen() const;
    /// Resizes the window (screen coordinates, at least 1x1), as a player dragging its edge
    /// would; out of full screen first. The next `drawFrame` lays the UI out at the new size.
    void setWindowSize(glm::ivec2 size);
    /// The window's size in screen coordinates while not full screen.
    glm::ivec2 windowedSize() const;
    /// True while the window has no keyboard focus or is minimised.
    bool inBackground() const;

private:
    struct Impl;
    explicit GameWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// The engine key code (`KeyCode`) for an SDL key code; `KeyCode::None` for keys the game
/// has no code for. Letters map to lower case, the arrows to 273..276, Escape to 27.
int keyCodeFromSdl(std::int32_t sdlKey);

/// Sound output through SDL2_mixer. Its `init` fails where no audio device can be opened,
/// and `Audio::setBackend` then keeps the engine silent.
std::shared_ptr<AudioBackend> makeMixerAudioBackend();

}  // namespace eng
