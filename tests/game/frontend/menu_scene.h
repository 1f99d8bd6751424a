#pragma once
// Runs the real "MainMenu" scene headless for tests: a fresh preferences store, the input
// system, a log sink, and a record of the ad requests the menu makes. The level scene is a
// stub fixture, so a test can see that "GamePlay" replaced the menu.

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/frontend/level_lock_images.h"
#include "game/frontend/main_menu.h"
#include "game/game_components.h"
#include "game/monetization/ad_requests.h"
#include "game/runtime/runtime.h"
#include "support/status_assertions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MenuScene {
public:
    static constexpr double kFrame = 1.0 / 60;

    /// The log, an in-memory preferences store, and the component types the menu uses.
    static GameRuntimeDef menuRuntime() {
        GameRuntimeDef def;
        def.registerComponents = [] {
            eng::registerUiComponents();
            eng::registerAudioComponents();
            eng::registerRenderComponents();
            registerGameComponents();
        };
        return def;
    }

    MenuScene() {
        eng::Audio::resetForTests();
        eng::Application::resetForTests();
        engine.setBuildList(
            {{"Startup", "scenes/startup.json"},
             {"MainMenu", "scenes/main_menu.json"},
             {"GamePlay", std::string(TRUCK_TEST_FIXTURES) + "/frontend/gameplay_stub.json"}});
        eng::installSceneReader(engine);
        input = std::make_shared<eng::InputSystem>();
        engine.addSystem(input);
        AdRequests::setRoute([this](AdRequests::Kind k) { ads.emplace_back(AdRequests::name(k)); });
    }
    ~MenuScene() { AdRequests::setRoute({}); }
    MenuScene(const MenuScene&) = delete;
    MenuScene& operator=(const MenuScene&) = delete;

    /// Loads "MainMenu" as the engine would and runs its first frame.
    void load() {
        engine.loadScene("MainMenu");
        frame();
        ASSERT_NE(engine.activeScene(), nullptr);
        ASSERT_EQ(engine.activeScene()->name, "MainMenu") << "load errors:\n" << logText();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    /// Frames of `seconds` of time at the fixed frame time.
    void seconds(double s) { frame(static_cast<int>(s * 60 + 0.5)); }

    MainMenu& menu() {
        return eng::require(engine.findObjectOfType<MainMenu>(true), "MainMenu in the scene");
    }
    LevelLockImages& locks() {
        return eng::require(engine.findObjectOfType<LevelLockImages>(true), "LevelLockImages in the scene");
    }
    eng::GameObject& object(const std::string& path) {
        return eng::require(engine.find(path), ("object " + path).c_str());
    }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }

    /// Clicks the button bound to MainMenu.`op` with `arg`, between frames, as a player would.
    /// Fails, saying why, when no button could be pressed.
    [[nodiscard]] eng::Status press(const std::string& op,
                                    const std::optional<std::string>& arg = std::nullopt) {
        return eng::pressBoundButton(engine, "MainMenu", op, arg);
    }
    /// Calls the operation directly, as a button bound to any argument would.
    void call(const std::string& op, const std::string& arg) {
        eng::Fields table = eng::reflectFields(menu());
        const eng::OpInfo* info = table.findOp(op);
        ASSERT_NE(info, nullptr) << op;
        engine.guarded("test call " + op, [&] { info->call(arg, 0.0f); });
    }
    [[nodiscard]] eng::Status slide(const std::string& op, float value) {
        return eng::slideBoundSlider(engine, "MainMenu", op, value);
    }

    int taps() { return menu().BtnTapSound->playCount(); }
    std::string coinLabel() { return menu().TotalCoins->text(); }
    /// The visible panels among the menu's seven, by field name.
    std::vector<std::string> visiblePanels() {
        MainMenu& m = menu();
        std::vector<std::string> out;
        const std::pair<const char*, eng::Ref<eng::GameObject>*> panels[] = {
            {"mainMenuPanel", &m.mainMenuPanel},
            {"loadingPanel", &m.loadingPanel},
            {"levelSelectionPanel", &m.levelSelectionPanel},
            {"CarSelecitonPanel", &m.CarSelecitonPanel},
            {"settingPanel", &m.settingPanel},
            {"exitPanel", &m.exitPanel},
            {"ModeSelectionPanel", &m.ModeSelectionPanel}};
        for (auto& [name, ref] : panels)
            if ((*ref)->activeSelf()) out.emplace_back(name);
        for (size_t k = 0; k < m.LevelPanel.size(); ++k)
            if (m.LevelPanel[k]->activeSelf()) out.push_back("LevelPanel[" + std::to_string(k) + "]");
        return out;
    }
    std::string logText() const {
        std::string all;
        for (auto& l : log->lines()) all += l + "\n";
        return all;
    }

    ScopedRuntime runtime{menuRuntime()};
    std::shared_ptr<eng::MemoryLogSink>& log = runtime.log;
    eng::Engine engine;
    std::shared_ptr<eng::InputSystem> input;
    std::vector<std::string> ads;
};
