#pragma once
// The real level scene "GamePlay" from content/, loaded through the build list as the game
// loads it, with physics and the render model, for scene tests.

#include "app/automation/driving_commands.h"
#include "app/automation/truck_contact.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/game_definition.h"
#include "game/level/game_play.h"
#include "game/level/level_components.h"
#include "game/level/level_seletion.h"
#include "game/level/player_collision_control.h"
#include "game/level/timer_test.h"
#include "game/level/truck_load.h"
#include "game/level/vehicle_roles.h"
#include "game/monetization/ad_requests.h"
#include "game/objects/object_components.h"
#include "game/runtime/runtime.h"
#include "game/state/hand_over.h"
#include "platform/tween/counter_tween.h"
#include "platform/vehicle/vehicle.h"
#include "support/status_assertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace level_testing {

class GamePlaySceneTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    /// The log, an in-memory preferences store, and the component types the level uses.
    static GameRuntimeDef levelRuntime() {
        GameRuntimeDef def;
        def.registerComponents = [] {
            eng::registerUiComponents();
            eng::registerAudioComponents();
            eng::registerRenderComponents();
            eng::registerPhysicsComponents();
            registerVehicleComponents();
            registerTweenComponents();
            eng::registerAnimComponents();
            registerLevelComponents();
            registerObjectComponents();
        };
        return def;
    }

    void SetUp() override {
        eng::Audio::resetForTests();
        AdRequests::setRoute([this](AdRequests::Kind k) { adRequests.push_back(AdRequests::name(k)); });
        eng::Time::setTimeScale(1.0f);
        engine.setBuildList(gameDefinition().buildList);
        eng::installSceneReader(engine);
        engine.addSystem(std::make_shared<eng::RenderSystem>());
    }
    void TearDown() override {
        AdRequests::setRoute({});
        engine.shutdown();
        eng::Time::setTimeScale(1.0f);
    }

    /// Loads "GamePlay" with these hand-over values and runs its load frame.
    void load(int mode, int level, int car = 1) {
        HandOver::mode = mode;
        HandOver::levelNo = level;
        HandOver::carNumber = car;
        engine.loadScene("GamePlay");
        engine.step(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

    template <typename T>
    T& the() {
        T* t = engine.findObjectOfType<T>(true);
        if (!t) throw std::runtime_error(std::string("no ") + T::kTypeName + " in the scene");
        return *t;
    }
    /// Log lines that report a failure (load errors, errors in callbacks).
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& line : log->lines())
            if (line.find("rror") != std::string::npos || line.find("couldn't") != std::string::npos ||
                line.find("null reference") != std::string::npos)
                out.push_back(line);
        return out;
    }
    /// As the scenario command `touch`: moves the player truck into the first active object
    /// with that tag (else carrying that component), and the physics world reports the
    /// contact at its next step. Fails, moving nothing, when no object matches.
    [[nodiscard]] eng::Status touch(const std::string& tagOrComponent) {
        return touchTagOrComponent(engine, *the<PlayerCollisionControl>().Player, tagOrComponent);
    }
    /// As the scenario command `drive on|off`: the route follower of the level that is set up.
    [[nodiscard]] eng::Status drive(bool on) { return setBuiltInDriver(engine, on); }

    ScopedRuntime runtime{levelRuntime()};
    std::shared_ptr<eng::MemoryLogSink>& log = runtime.log;
    eng::PreferencesStore* store = &runtime.prefs();
    std::vector<std::string> adRequests;
    eng::Engine engine;
};

}  // namespace level_testing
