// The game's screens at the window sizes players use, with and without ads: every element of
// the canvas inside the window, none on top of another and none under an ad's banner or
// rectangle or the ad's loading panel, at 800x600, 1280x720 and 1920x1080, with no ad, with
// the banner, and with the banner and the medium rectangle. Drawn by the UI renderer on an
// ImGui context without a window; the scenes are the real content and the ads the simulated
// networks' own, laid out as the window lays them out.

#include "app/cli/game_app.h"
#include "app/desktop/ad_overlay_view.h"
#include "engine/backends/imgui_ui_renderer.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_layout.h"
#include "game/monetization/my_pkg_manager.h"
#include "platform/ads/ad_network_simulation.h"
#include "support/status_assertions.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <functional>
#include <tuple>

namespace eng {
namespace {

struct Screen {
    const char* name;
    /// Steps from the start-up scene to the screen (presses, frames).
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
void menu(app::GameApp& g) { frames(g, 5); }
void modeSelection(app::GameApp& g) {
    menu(g);
    press(g, "MainMenu", "MainMenuSelection", "play");
    press(g, "MainMenu", "truckSelection", "select");
}
void level(app::GameApp& g) {
    menu(g);
    g.engine().loadScene("GamePlay");
    frames(g, 10);
}

const Screen kScreens[] = {
    {"main menu", menu},
    {"settings",
     [](app::GameApp& g) {
         menu(g);
         press(g, "MainMenu", "MainMenuSelection", "setting");
     }},
    {"controls",
     [](app::GameApp& g) {
         menu(g);
         press(g, "MainMenu", "MainMenuSelection", "setting");
         press(g, "ControlsPage", "Open");
     }},
    {"showroom",
     [](app::GameApp& g) {
         menu(g);
         press(g, "MainMenu", "MainMenuSelection", "play");
     }},
    {"mode selection", modeSelection},
    // The level list while the ad's loading panel is up, before the interstitial.
    {"level selection",
     [](app::GameApp& g) {
         modeSelection(g);
         press(g, "MainMenu", "Modeselection", "Outdoor");
     }},
    // The menu's loading screen and the ad's loading panel at once.
    {"loading",
     [](app::GameApp& g) {
         modeSelection(g);
         press(g, "MainMenu", "Modeselection", "Indoor");
         press(g, "MainMenu", "LevelsSelection", "Level1");
     }},
    {"level", level},
    {"pause",
     [](app::GameApp& g) {
         level(g);
         press(g, "GamePlay", "Pause");
     }},
};

/// The ads on screen: the network's views that the case wants shown.
struct Ads {
    const char* name;
    size_t views;  ///< banners and rectangles shown: 0 (offline), 1 (the banner), 2 (and the rectangle)
};
const Ads kAds[] = {{"no_ad", 0}, {"banner", 1}, {"banner_and_rectangle", 2}};

struct Size {
    float width, height;
};
// The first size is 4:3 and the other two are 16:9, so the shape of the window changes as well as
// the scale.
const Size kSizes[] = {{800, 600}, {1280, 720}, {1920, 1080}};

struct Rect {
    std::string id;
    glm::vec2 min, max;
};

bool overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 1.0f && h > 1.0f;
}

/// Asks the ad facade for the rectangle shown or hidden and waits (under a second of game
/// time, and the loop ends as soon as they show, before a requested interstitial comes) until the networks
/// show `views` views.
void showAds(app::GameApp& game, size_t views) {
    if (views == 0) return;
    auto* facade = VelornMonetization::MyPkgManager::Instance.get();
    ASSERT_NE(facade, nullptr);
    if (views == 2)
        facade->ShowAdmobRect();
    else
        facade->HideAdmobRect();
    const auto network = ads::AdNetworkSimulation::of(game.engine());
    for (int i = 0; i < 90 && network->screen().drawnBanners().size() != views; ++i) frames(game, 1);
    ASSERT_EQ(network->screen().drawnBanners().size(), views);
}

class UiScaleTest : public ::testing::TestWithParam<std::tuple<Screen, Ads>> {};

TEST_P(UiScaleTest, EveryElementIsInsideTheWindowApartAndClearOfTheAds) {
    const auto& [screen, ad] = GetParam();
    const testsupport::TempDir dir("uiscale");
    {
        app::RunOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.network = ad.views == 0 ? "none" : "lan";
        app::GameApp game(options);
        screen.reach(game);
        showAds(game, ad.views);
        if (::testing::Test::HasFatalFailure()) return;
        const UiOverlay overlay = app::adOverlayOf(game.engine());
        EXPECT_FALSE(overlay.blocksInput) << "a full-screen ad came before the screen was looked at";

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
            const UiLayout layout = layoutUi(game.engine(), overlay.drawnHere);
            EXPECT_TRUE(layout.groups.empty()) << "an element with no place: drawn where no ad is looked for";
            ui.draw(layout, overlay.keepClear);
            ImGui::Render();
            std::vector<Rect> shown;
            for (const auto& r : ui.lastPlaced())
                if (r.kind != UiItem::Kind::Box) shown.push_back({r.id, r.min, r.max});
            ASSERT_FALSE(shown.empty());
            // The overlay's boxes where the window draws them: the canvas fitted and centred.
            const float scale = std::min(size.width / 1280.0f, size.height / 720.0f);
            const glm::vec2 offset =
                (glm::vec2(size.width, size.height) - UiLayout::kCanvasSize * scale) * 0.5f;
            std::vector<Rect> ads;
            for (const OverlayBox& box : overlay.boxes)
                ads.push_back({"ad box '" + box.text + "'", offset + box.rect.min * scale,
                               offset + box.rect.max * scale});
            EXPECT_GE(ads.size(), ad.views);
            for (size_t i = 0; i < shown.size(); ++i) {
                const auto& r = shown[i];
                EXPECT_TRUE(r.min.x >= -1 && r.min.y >= -1 && r.max.x <= size.width + 1 &&
                            r.max.y <= size.height + 1)
                    << r.id << " at (" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y
                    << ")";
                for (size_t k = i + 1; k < shown.size(); ++k)
                    EXPECT_FALSE(overlap(r, shown[k])) << r.id << " and " << shown[k].id;
                for (const Rect& a : ads) EXPECT_FALSE(overlap(r, a)) << r.id << " under the " << a.id;
            }
            for (size_t i = 0; i < ads.size(); ++i)
                for (size_t k = i + 1; k < ads.size(); ++k)
                    EXPECT_FALSE(overlap(ads[i], ads[k])) << ads[i].id << " on the " << ads[k].id;
        }
        ImGui::DestroyContext();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, UiScaleTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kAds)),
                         [](const auto& param) {
                             std::string name = std::get<0>(param.param).name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name + "_" + std::get<1>(param.param).name;
                         });

}  // namespace
}  // namespace eng
