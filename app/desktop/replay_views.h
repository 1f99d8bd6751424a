#pragma once
// The views a replay is watched from: the player's own camera as it was, a chase view behind
// the truck and a side view beside it. The two onlookers' views are drawn in place of the
// camera (RenderSettings::setViewOverride), so watching from them changes nothing in the
// level and every state check still holds.

#include "engine/core/core.h"
#include "engine/render/render.h"

#include <optional>

namespace app {

enum class ReplayView { Player, Chase, Side };

/// "player's camera", "chase view", "side view".
const char* replayViewName(ReplayView view);
/// The view after `view`, round the three.
ReplayView nextReplayView(ReplayView view);
/// The view a key picks while a replay shows ('1' to '3'), or nullopt.
std::optional<ReplayView> replayViewOfKey(int key);

/// Metres behind and above the truck of the chase view, beside and above it of the side view.
inline constexpr float kChaseBehind = 14.0f, kChaseAbove = 6.0f;
inline constexpr float kSideAway = 16.0f, kSideAbove = 3.0f;

/// Where `view` looks from for the truck `truck`, looking at it; nullopt for the player's
/// camera.
std::optional<eng::RenderSettings::ViewPose> replayViewPose(ReplayView view, const eng::GameObject& truck);

}  // namespace app
