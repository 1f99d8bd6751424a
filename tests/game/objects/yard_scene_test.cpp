// A small yard scene read from a file, as the game reads its levels: a truck with a trailer
// rolls through a barrier with an attendant and a gate, past a scrolling belt, a fan and a
// typewriter briefing. It shows the components load under their own names and fields, with
// animator controllers and materials from assets, and work together on real contacts.

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/game_components.h"
#include "game/objects/animation_control.h"
#include "game/objects/moving_textures.h"
#include "game/objects/text_type_writter.h"
#include "tests/support/fixture_content.h"
#include "tests/support/status_assertions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class YardSceneTest : public ::testing::Test, protected testsupport::FixtureContent {
protected:
    YardSceneTest() : FixtureContent("objects") {}
    void SetUp() override {
        eng::registerUiComponents();
        eng::registerAudioComponents();
        eng::registerRenderComponents();
        eng::registerPhysicsComponents();
        eng::registerAnimComponents();
        registerGameComponents();
        eng::Audio::resetForTests();
        eng::Time::setTimeScale(1.0f);
    }
    void TearDown() override { engine.shutdown(); }
    [[nodiscard]] eng::Status open(const std::string& file) {
        eng::SceneLoadResult r = eng::readScene({"Yard", file});
        if (!r) return eng::fail(r.error());
        engine.adoptScene(std::move(*r));
        return eng::ok();
    }
    eng::GameObject& find(const std::string& path) {
        eng::GameObject* o = engine.find(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    template <typename T>
    T& on(const std::string& path) {
        return eng::require(find(path).getComponent<T>(), T::kTypeName);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    static float zDegrees(const eng::GameObject& o) {
        const glm::quat q = o.transform().localRotation();
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    }

    eng::Engine engine;
};

TEST_F(YardSceneTest, TruckWithTrailerRollsThroughBarrierAndGate) {
    ASSERT_TRUE(testsupport::succeeded(open("scenes/yard.json")));
    frames(1);
    auto& attendant = on<eng::Animator>("/Barrier/Attendant");
    auto& boom = on<eng::Animator>("/Barrier/Boom");
    auto& gate = on<eng::Animator>("/Gate");
    EXPECT_EQ(attendant.currentState(), "Idle");
    EXPECT_EQ(boom.currentState(), "GateDown");
    on<eng::Rigidbody>("/Truck").setVelocity({0, 0, 8});

    int frame = 0;
    for (; frame < 600 && boom.currentState() != "GateUp"; ++frame) frames(1);
    EXPECT_EQ(attendant.currentState(), "Salute");
    frames(30);  // half a second into the salute: the arm is on its way up, the boom rising
    EXPECT_GT(zDegrees(find("/Barrier/Attendant/Arm")), 60.0f);
    EXPECT_GT(zDegrees(find("/Barrier/Boom")), 20.0f);

    for (; frame < 600 && gate.currentState() != "GateUp"; ++frame) frames(1);
    EXPECT_EQ(boom.currentState(), "GateDown");  // the cab left the barrier first
    for (; frame < 600 && gate.currentState() != "GateDown"; ++frame) frames(1);
    EXPECT_LT(frame, 600);
    EXPECT_EQ(on<eng::AudioSource>("/Barrier").playCount(), 1);  // raised once for the whole rig
}

TEST_F(YardSceneTest, AmbientPiecesMoveFromTheirSceneFields) {
    ASSERT_TRUE(testsupport::succeeded(open("scenes/yard.json")));
    frames(91);
    const auto& belt = on<eng::MeshRenderer>("/Belt");
    ASSERT_TRUE(belt.hasInstanceMaterial());
    EXPECT_NEAR(belt.renderedMaterial()->textureOffset("_MainTex").x, 0.5f * eng::Time::time(), 1e-4f);
    EXPECT_EQ(belt.sharedMaterial()->textureOffset(), glm::vec2(0.0f));
    EXPECT_EQ(belt.renderedMaterial()->texture(), "arrows");
    EXPECT_NEAR(zDegrees(find("/Fan")), 90.0f * eng::Time::time(), 0.5f);
    EXPECT_EQ(on<eng::Text>("/Briefing").text(), "Drive through the yard");
}

TEST_F(YardSceneTest, TooFewSparksIsALoadErrorNamingTheField) {
    const eng::Status opened = open("scenes/short_sparks.json");
    ASSERT_FALSE(opened.ok());
    const std::string& error = opened.error();
    EXPECT_NE(error.find("short_sparks.json"), std::string::npos) << error;
    EXPECT_NE(error.find("/Bumper"), std::string::npos) << error;
    EXPECT_NE(error.find("`Spark`"), std::string::npos) << error;
}

}  // namespace
