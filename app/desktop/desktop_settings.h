#pragma once
// Settings of the desktop window that outlive a run: the window's size and full screen,
// whether the game pauses while the window is in the background, and how shadows are drawn. Kept as a small
// JSON file
// ("window.json") in the data folder, apart from the game's preferences, whose keys belong
// to the game alone. Written to a temporary file and renamed over the old one, so a crash
// leaves the old settings or the new ones, never half a file.

#include "engine/core/result.h"
#include "engine/render/round_shadows.h"

#include <filesystem>
#include <string>

namespace app {

struct DesktopSettings {
    int width = 1280;  ///< window size when not full screen, screen coordinates
    int height = 720;
    bool fullScreen = false;  ///< desktop full screen
    /// Stop stepping the game and pause sound while the window has no focus or is minimised.
    bool pauseInBackground = true;
    /// Hide the on-screen touch controls while the keyboard or a controller drives; the
    /// next mouse press brings them back.
    bool hideTouchControls = true;
    /// How the sun's shadow is drawn ("shadows": "auto", "map" or "round"); --shadows
    /// overrides it for one run.
    eng::ShadowSetting shadows = eng::ShadowSetting::Auto;

    /// Smallest window the game's layout is made for; smaller stored sizes are raised to it.
    static constexpr int kMinWidth = 640;
    static constexpr int kMinHeight = 480;
};

/// The settings in `file`; defaults when there is none. A file that cannot be read as
/// settings gives the defaults too, with one line on the log naming the file and the fault.
DesktopSettings loadDesktopSettings(const std::filesystem::path& file);

/// Writes `settings` to `file`; what went wrong on failure.
[[nodiscard]] eng::Status saveDesktopSettings(const std::filesystem::path& file,
                                              const DesktopSettings& settings);

/// Where a run with these preferences keeps the file: "window.json" in the data folder.
std::filesystem::path desktopSettingsFile(const std::filesystem::path& dataDir);

}  // namespace app
