/*
 * Turns keys and steps round the views into a ReplayView, and a view plus the truck's transform
 * into a camera pose. Nothing is kept between calls: the caller holds the current view and asks
 * for a new pose each frame.
 */
#include "app/desktop/replay_views.h"

#include "engine/input/input.h"
#include "game/level/look_at_target.h"

namespace app {

const char* replayViewName(ReplayView view) {
    switch (view) {
        case ReplayView::Player: return "player's camera";
        case ReplayView::Chase: return "chase view";
        case ReplayView::Side: return "side view";
    }
    return "";
}

ReplayView nextReplayView(ReplayView view) {
    switch (view) {
        case ReplayView::Player: return ReplayView::Chase;
        case ReplayView::Chase: return ReplayView::Side;
        case ReplayView::Side: return ReplayView::Player;
    }
    return ReplayView::Player;
}

std::optional<ReplayView> replayViewOfKey(int key) {
    switch (key) {
        case eng::KeyCode::Alpha1: return ReplayView::Player;
        case eng::KeyCode::Alpha2: return ReplayView::Chase;
        case eng::KeyCode::Alpha3: return ReplayView::Side;
        default: return std::nullopt;
    }
}

std::optional<eng::RenderSettings::ViewPose> replayViewPose(ReplayView view, const eng::GameObject& truck) {
    const eng::Transform& t = truck.transform();
    // Level with the ground, so a truck on a slope or rolling does not tip the view.
    glm::vec3 forward = t.forward();
    forward.y = 0.0f;
    // A truck pointing straight up or down flattens to almost nothing, and normalising a zero
    // vector gives NaN, so world +Z stands in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 target = t.position() + up * 1.5f;
    // Unset until a case fills it, so a new view must set it or return.
    glm::vec3 eye;
    switch (view) {
        case ReplayView::Player: return std::nullopt;
        // With the truck at the origin facing +Z, the eye is at (0, 6, -14).
        case ReplayView::Chase: eye = t.position() - forward * kChaseBehind + up * kChaseAbove; break;
        case ReplayView::Side: eye = t.position() + right * kSideAway + up * kSideAbove; break;
    }
    return eng::RenderSettings::ViewPose{eye, LookAtTarget::lookRotation(eye, target)};
}

}  // namespace app
