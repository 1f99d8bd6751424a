// The game's screens at the window sizes players use: every element of the canvas inside
// the window and none on top of another, at 800x600, 1280x720 and 1920x1080. Drawn by the
// UI renderer on an ImGui context without a window; the scenes are the real content.

#include "app/cli/game_app.h"
#include "engine/backends/imgui_ui_renderer.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_layout.h"
#include "support/status_assertions.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <functional>

namespace eng {
namespace {

struct Screen {
    const char* name;
    const char* scene;
    /// Steps from the scene's start to the screen (presses, frames).
    std::function<void(app::GameApp&)> reach;
};

void PrintTo(const Screen& c, std::ostream* os) { *os << c.name; }

void frames(app::GameApp& game, int n) {
    for (int i = 0; i < n; ++i) game.engine().step(game.frameSeconds());
}
void press(app::GameApp& game, const char* component, const char* operation, const char* argument = nullptr) {
    ASSERT_TRUE(testsupport::succeeded(
        pressBoundButton(game.engine(), component, operation,
                         argument ? std::optional<std::string>(argument) : std::nullopt)));
    frames(game, 3);
}

const Screen kScreens[] = {
    {"main menu", "MainMenu", [](app::GameApp& g) { frames(g, 5); }},
    {"settings", "MainMenu",
     [](app::GameApp& g) {
         frames(g, 5);
         press(g, "MainMenu", "MainMenuSelection", "setting");
     }},
    {"controls", "MainMenu",
     [](app::GameApp& g) {
         frames(g, 5);
         press(g, "MainMenu", "MainMenuSelection", "setting");
         press(g, "ControlsPage", "Open");
     }},
    {"showroom", "MainMenu",
     [](app::GameApp& g) {
         frames(g, 5);
         press(g, "MainMenu", "MainMenuSelection", "play");
     }},
    {"level", "GamePlay", [](app::GameApp& g) { frames(g, 10); }},
    {"pause", "GamePlay",
     [](app::GameApp& g) {
         frames(g, 10);
         press(g, "GamePlay", "Pause");
     }},
};

struct Size {
    float width, height;
};
const Size kSizes[] = {{800, 600}, {1280, 720}, {1920, 1080}};

bool overlap(const ImGuiUiRenderer::PlacedRect& a, const ImGuiUiRenderer::PlacedRect& b) {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 1.0f && h > 1.0f;
}

class UiScaleTest : public ::testing::TestWithParam<Screen> {};

TEST_P(UiScaleTest, EveryElementIsInsideTheWindowAndApart) {
    const Screen& screen = GetParam();
    const testsupport::TempDir dir("uiscale");
    {
        app::RunOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.scene = screen.scene;
        options.mode = 1;
        options.level = 3;
        app::GameApp game(options);
        screen.reach(game);

        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DeltaTime = 1.0f / 60;
        // The window's font at its unscaled size; the renderer scales text with the window.
        const WindowDef def;
        if (!io.Fonts->AddFontFromFileTTF(def.fontFile.c_str(), def.fontSize)) io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGuiUiRenderer ui;
        for (const Size size : kSizes) {
            SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
            io.DisplaySize = {size.width, size.height};
            ImGui::NewFrame();
            ui.draw(layoutUi(game.engine()));
            ImGui::Render();
            std::vector<ImGuiUiRenderer::PlacedRect> shown;
            for (const auto& r : ui.lastPlaced())
                if (r.kind != UiItem::Kind::Box) shown.push_back(r);
            ASSERT_FALSE(shown.empty());
            for (size_t i = 0; i < shown.size(); ++i) {
                const auto& r = shown[i];
                EXPECT_TRUE(r.min.x >= -1 && r.min.y >= -1 && r.max.x <= size.width + 1 &&
                            r.max.y <= size.height + 1)
                    << r.id << " at (" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y
                    << ")";
                for (size_t k = i + 1; k < shown.size(); ++k)
                    EXPECT_FALSE(overlap(r, shown[k])) << r.id << " and " << shown[k].id;
            }
        }
        ImGui::DestroyContext();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, UiScaleTest, ::testing::ValuesIn(kScreens), [](const auto& param) {
    std::string name = param.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

}  // namespace
}  // namespace eng
