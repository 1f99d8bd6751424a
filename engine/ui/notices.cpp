/*
 * Holds posted messages in one process-wide list behind a mutex. Posting leaves a message untimed;
 * the call that first returns it for display stamps it, and later calls drop it once its time is
 * up. Box placement works from its arguments alone and takes no lock.
 */
#include "engine/ui/notices.h"

#include "engine/core/time.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace eng {

namespace {

struct Notice {
    std::string text;
    std::optional<std::int64_t> shownSince;  // unscaled ticks of the first frame showing it
};

std::mutex mutex;
std::vector<Notice> notices;

bool expired(const Notice& notice, std::int64_t now) {
    // An unstamped notice does not expire, so one posted long before the first frame still gets
    // its full time.
    return notice.shownSince && now - *notice.shownSince >= secondsToTicks(Notices::kShownSeconds);
}

}  // namespace

void Notices::post(const std::string& text) {
    std::lock_guard lock(mutex);
    const bool shown =
        std::any_of(notices.begin(), notices.end(), [&](const Notice& n) { return n.text == text; });
    if (!shown) notices.push_back({text, std::nullopt});
}

std::vector<std::string> Notices::visible(std::int64_t nowTicks) {
    std::lock_guard lock(mutex);
    std::erase_if(notices, [&](const Notice& n) { return expired(n, nowTicks); });
    std::vector<std::string> out;
    // With five new notices, indices 2 to 4 are returned; 0 and 1 stay unstamped until newer ones
    // expire.
    const std::size_t first = notices.size() > kMaxShown ? notices.size() - kMaxShown : 0;
    for (std::size_t i = first; i < notices.size(); ++i) {
        if (!notices[i].shownSince) notices[i].shownSince = nowTicks;
        out.push_back(notices[i].text);
    }
    return out;
}

glm::vec2 Notices::boxPlace(glm::vec2 size, glm::vec2 screen, float margin,
                            const std::vector<Area>& keepClear) {
    const float x = (screen.x - size.x) * 0.5f;
    const float bottom = screen.y - margin - size.y;
    const auto clearAt = [&](float y) {
        return std::none_of(keepClear.begin(), keepClear.end(), [&](const Area& a) {
            return x < a.max.x && x + size.x > a.min.x && y < a.max.y && y + size.y > a.min.y;
        });
    };
    constexpr float kStep = 4.0f;
    // On a screen 600 pixels high with margin 10 and box height 40, tries start at 550; a button
    // in the way from y 500 to 560 gives 458.
    for (float y = bottom; y >= margin; y -= kStep)
        if (clearAt(y)) return {x, y};
    return {x, bottom};
}

void Notices::clear() {
    std::lock_guard lock(mutex);
    notices.clear();
}

}  // namespace eng
