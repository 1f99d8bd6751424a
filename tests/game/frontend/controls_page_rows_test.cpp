// The Controls page's action table against the actions the game declares.

#include "engine/input/input.h"
#include "game/frontend/controls_page_rows.h"
#include "game/game_components.h"
#include "platform/platform_components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using eng::InputActions;

// Every action the game declares is on the page, once.
TEST(ControlsPageRows, ListEveryDeclaredAction) {
    registerPlatformComponents();
    registerGameComponents();
    std::vector<std::string> listed;
    for (const auto& r : controlsPageRows()) listed.push_back(r.action);
    auto declared = InputActions::actions();
    std::sort(listed.begin(), listed.end());
    std::sort(declared.begin(), declared.end());
    EXPECT_EQ(listed, declared);
}

}  // namespace
