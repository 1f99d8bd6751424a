#include "engine/render/render_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

namespace {

/// The multiple of kStep nearest to `scale`, within the allowed range.
float quantised(float scale) {
    const float steps = std::round(scale / RenderScaleControl::kStep);
    return std::clamp(steps * RenderScaleControl::kStep, RenderScaleControl::kMinScale,
                      RenderScaleControl::kMaxScale);
}

/// Paced frames wait for the display's refresh, so only frames that miss one count as slow.
constexpr double kPacedSlow = 1.25;
/// Unpaced frames are slow well before the budget: on a machine with few cores the tenth of
/// frames above the 90th percentile spread out to a fifth longer (threads of the game, the
/// driver and the display take turns), and those must still keep the budget.
constexpr double kUnpacedSlow = 0.8;
/// A lowered scale aims at this share of the budget (paced, of a refresh).
constexpr double kPacedAim = 0.8;
constexpr double kUnpacedAim = 0.7;
/// Unpaced: the next larger scale is taken when its frames, grown with the pixels, would
/// still keep this share of the budget, and tried now and then while the current frames keep it.
constexpr double kRaiseBelow = 0.65;
/// Longest wait, in windows, between two trials of a larger scale.
constexpr int kLastProbeWindows = 160;

}  // namespace

RenderScaleControl::RenderScaleControl(float fixed, bool paced) : paced_(paced) {
    if (fixed >= kMinScale && fixed <= kMaxScale) {
        automatic_ = false;
        scale_ = quantised(fixed);
    }
    window_.reserve(kWindowFrames);
}

void RenderScaleControl::change(float scale) {
    scale_ = scale;
    window_.clear();
}

void RenderScaleControl::frameDrawn(double seconds) {
    if (!automatic_ || !(seconds >= 0.0) || seconds > kIgnoredFrameSeconds) return;
    window_.push_back(seconds);
    if (window_.size() < static_cast<size_t>(kWindowFrames)) return;
    // The 90th percentile (nearest rank) of the window.
    const auto rank = window_.begin() + (window_.size() * 9 + 9) / 10 - 1;
    std::nth_element(window_.begin(), rank, window_.end());
    const double p90 = *rank;
    window_.clear();
    const bool wasProbe = probing_;
    probing_ = false;

    if (p90 > (paced_ ? kPacedSlow : kUnpacedSlow) * kBudgetSeconds) {
        steadyWindows_ = 0;
        // A larger scale that failed is tried again only after twice as long a wait.
        if (wasProbe) {
            probeWindows_ = std::min(probeWindows_ * 2, kLastProbeWindows);
            raiseFailed_ = true;
        }
        if (scale_ <= kMinScale) return;
        // The scene's cost goes with its pixels, the square of the scale; the rest of the
        // frame does not shrink with it, so one step may not be enough and the next window
        // decides again.
        const double aim = paced_ ? kPacedAim : kUnpacedAim;
        const float aimed = scale_ * static_cast<float>(std::sqrt(aim * kBudgetSeconds / p90));
        const float lower = std::floor(aimed / kStep + 1e-3f) * kStep;
        change(std::clamp(lower, kMinScale, scale_ - kStep));
        return;
    }
    if (wasProbe) raiseFailed_ = false;
    if (scale_ >= kMaxScale) return;
    const float larger = quantised(scale_ + kStep);
    // Paced frames tell no spare time, so a larger scale is tried now and then. Unpaced ones
    // do: the larger scale is taken at once where even the whole frame growing with the
    // pixels would keep the budget, unless a larger scale failed lately. Where most of the
    // frame does not grow with them, it may keep the budget all the same, and is tried now
    // and then while there is time to spare.
    int wait = probeWindows_;
    if (!paced_) {
        const double ratio = static_cast<double>(larger) / static_cast<double>(scale_);
        if (p90 * ratio * ratio < kRaiseBelow * kBudgetSeconds) {
            if (!raiseFailed_) wait = 1;
        } else if (p90 >= kRaiseBelow * kBudgetSeconds) {
            steadyWindows_ = 0;
            return;
        }
    }
    if (++steadyWindows_ < wait) return;
    steadyWindows_ = 0;
    probing_ = true;
    change(larger);
}

bool RenderScaleControl::parse(const std::string& text, float& scale) {
    if (text == "auto") {
        scale = 0.0f;
        return true;
    }
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || !(value >= kMinScale && value <= kMaxScale)) return false;
    scale = value;
    return true;
}

}  // namespace eng
