/*
 * Checks how a scene's settings reach the global ambient light when the scene is adopted. The
 * fixture adds a RenderSystem and a log sink to a fresh engine, and adopt() wraps a JSON object in
 * a scene for it to load. Tests then read the ambient light back and, for bad input, look at
 * whether anything was logged.
 */
#include "engine/core/core.h"
#include "engine/render/render.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class RenderSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::addSink(log);
        engine.addSystem(std::make_shared<RenderSystem>());
    }
    void TearDown() override {
        Log::removeSink(log);
        // The ambient light is static and outlives the engine, so it is put back for whichever
        // test runs next.
        RenderSettings::setAmbientLight(RenderSettings::kDefaultAmbient);
    }
    void adopt(nlohmann::json settings) {
        auto scene = std::make_unique<Scene>();
        scene->name = "Test";
        scene->settings = std::move(settings);
        engine.adoptScene(std::move(scene));
    }
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
    Engine engine;
};

TEST_F(RenderSettingsTest, SceneFileSetsAmbientAndALaterLoadResetsIt) {
    adopt({{"ambient", {0.5, 0.4, 0.3, 1.0}}});
    EXPECT_EQ(RenderSettings::ambientLight(), glm::vec4(0.5f, 0.4f, 0.3f, 1.0f));

    // A storm darkens the scene until the next load.
    RenderSettings::setAmbientLight({0, 0, 0, 1});
    EXPECT_EQ(RenderSettings::ambientLight(), glm::vec4(0, 0, 0, 1));

    adopt({{"ambient", {0.5, 0.4, 0.3, 1.0}}});
    EXPECT_EQ(RenderSettings::ambientLight(), glm::vec4(0.5f, 0.4f, 0.3f, 1.0f));
}

TEST_F(RenderSettingsTest, MissingOrMalformedAmbientGivesDefault) {
    struct Case {
        const char* what;
        nlohmann::json settings;
        bool logged;
    };
    // A missing entry is normal and stays silent, while each malformed one also falls back to the
    // default but must leave a log line.
    const Case cases[] = {{"absent", nlohmann::json::object(), false},
                          {"three numbers", {{"ambient", {0.1, 0.2, 0.3}}}, true},
                          {"a string", {{"ambient", "dark"}}, true},
                          {"non-number element", {{"ambient", {0.1, "x", 0.3, 1}}}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Black differs from the default, so finding the default afterwards proves the load wrote
        // it. Clearing the log likewise ties its lines to this case.
        RenderSettings::setAmbientLight({0, 0, 0, 1});
        log->clear();
        adopt(c.settings);
        EXPECT_EQ(RenderSettings::ambientLight(), RenderSettings::kDefaultAmbient);
        EXPECT_EQ(!log->lines().empty(), c.logged);
    }
}

}  // namespace
}  // namespace eng
