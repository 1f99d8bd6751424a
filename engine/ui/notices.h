#pragma once
// Short notices for the player: one-line messages (a preferences store that is damaged,
// unwritable or full) that the window shows in a small box at the bottom of the screen for
// a while, whatever scene is loaded. Posting is thread-safe and works before any engine
// exists; the UI layout picks the visible ones each frame.

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Notices {
public:
    /// How long a notice stays on screen, in seconds of real (unscaled) time, counted from
    /// the first frame that shows it.
    static constexpr double kShownSeconds = 10.0;
    /// At most this many are shown at once: the newest ones.
    static constexpr std::size_t kMaxShown = 3;

    /// Adds a notice. An equal notice still on screen is not added twice.
    static void post(const std::string& text);
    /// The notices to show at `nowTicks` (the engine's unscaled time), oldest first. The
    /// first call that returns a notice starts its time on screen.
    static std::vector<std::string> visible(std::int64_t nowTicks);
    /// Forgets every notice (tests).
    static void clear();

    /// A rectangle on the screen (pixels, y down), such as a button the box must not cover.
    struct Area {
        glm::vec2 min{0.0f}, max{0.0f};
    };
    /// Where the notices' box of `size` goes on a screen of `screen` size, `margin` from its
    /// edges: its top-left corner. Centred across; the lowest place, from the bottom up,
    /// where it covers none of `keepClear`; when there is none, at the bottom.
    static glm::vec2 boxPlace(glm::vec2 size, glm::vec2 screen, float margin,
                              const std::vector<Area>& keepClear);
};

}  // namespace eng
