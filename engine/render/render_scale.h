#pragma once
// The render scale: the share of the window's width and height the 3D scene is drawn at
// before it is stretched over the window (the UI is always drawn at the window's own
// resolution). A renderer that shades every pixel on the CPU spends most of a frame on the
// scene's pixels, so a scale of 0.7 halves that work.
//
// Fixed, or automatic: the control watches the time of each frame and lowers the scale, in
// steps of kStep down to kMinScale, while frames come too near the frame budget for the
// slowest of them to keep it; with time to spare it raises the scale again. It decides once
// per kWindowFrames frames, on the 90th percentile of their times, so a single slow frame (a
// level loading) changes nothing.
//
//   RenderScaleControl control;                 // automatic; RenderScaleControl(0.75f) fixes it
//   draw the scene at control.scale(); show the frame;
//   control.frameDrawn(secondsTheFrameTook);

#include <string>
#include <vector>

namespace eng {

class RenderScaleControl {
public:
    static constexpr float kMinScale = 0.35f;
    static constexpr float kMaxScale = 1.0f;
    /// Every scale the control picks is a multiple of this.
    static constexpr float kStep = 0.05f;
    /// Frames per decision.
    static constexpr int kWindowFrames = 30;
    /// A frame's share of a second at 60 frames a second.
    static constexpr double kBudgetSeconds = 1.0 / 60.0;
    /// Frames longer than this are not drawing time (a scene loading, the game suspended)
    /// and are left out.
    static constexpr double kIgnoredFrameSeconds = 0.25;
    /// Steady windows a control waits before it tries the next larger scale, at first.
    static constexpr int kFirstProbeWindows = 10;

    /// `fixed` between kMinScale and kMaxScale fixes the scale (rounded to kStep); 0 makes the
    /// control automatic, starting at kMaxScale. `paced`: the display's refresh paces the
    /// frames (vsync), so a frame takes at least one refresh however little it draws.
    explicit RenderScaleControl(float fixed = 0.0f, bool paced = false);

    bool automatic() const { return automatic_; }
    bool paced() const { return paced_; }
    float scale() const { return scale_; }
    /// Takes the time (seconds) the frame drawn at `scale()` took from the start of its
    /// drawing to being shown. An automatic control may change `scale()` for the next frames.
    void frameDrawn(double seconds);

    /// Whether `text` is a render scale: "auto" (sets `scale` to 0) or a number between
    /// kMinScale and kMaxScale.
    static bool parse(const std::string& text, float& scale);

private:
    void change(float scale);

    float scale_ = kMaxScale;
    bool automatic_ = true;
    bool paced_ = false;
    std::vector<double> window_;  // frame times at the current scale, since the last decision
    int steadyWindows_ = 0;       // windows in a row that leave room for a trial of a larger scale
    int probeWindows_ = kFirstProbeWindows;
    bool probing_ = false;      // the scale was raised in the last window
    bool raiseFailed_ = false;  // the last larger scale tried was too slow
};

}  // namespace eng
