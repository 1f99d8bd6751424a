// The run wiring: every scene load brings its own ambient light, so a storm's darkness
// does not carry over into a restarted level.

#include "app/game_app.h"
#include "engine/render/render.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(GameAppTest, ASceneLoadResetsTheAmbientLightFromTheSceneFile) {
    char tmpl[] = "/tmp/truckgame-app-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    app::RunOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    options.scene = "GamePlay";
    {
        app::GameApp game(options);
        game.engine().step(game.frameSeconds());
        const glm::vec4 fromFile = eng::RenderSettings::ambientLight();
        eng::RenderSettings::setAmbientLight({0.02f, 0.02f, 0.03f, 1.0f});  // as a thunder stage does
        game.engine().loadScene(game.engine().activeScene()->buildIndex);
        game.engine().step(game.frameSeconds());
        EXPECT_EQ(eng::RenderSettings::ambientLight(), fromFile);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
