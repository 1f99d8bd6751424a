/*
 * Checks the life of a particle system: when it starts, how long it plays, what its stop action
 * does to its object, how it counts emitted particles and which field values a scene may give it.
 * Most tests configure a detached template, instantiate it into the fixture's engine and advance
 * whole frames of 1/60 s, so durations turn into frame counts. The field range test instead loads
 * small scenes from JSON text and compares the exact error messages.
 */
#include "engine/core/core.h"
#include "engine/data/scene_reader.h"
#include "engine/render/render.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() { registerRenderComponents(); }

    /// A detached template holding one particle system with the given settings.
    std::shared_ptr<GameObject> makeTemplate(float duration, bool loop, const char* stopAction,
                                             bool playOnAwake = true) {
        // The object belongs to no engine, so stepping the engine does not advance it; tests play
        // the copies that instantiate makes.
        auto original = std::make_shared<GameObject>("CoinParticles");
        auto& ps = original->addComponent<ParticleSystem>();
        // Fields are reached by name and come back as untyped pointers, so each cast below must
        // match the member's real type; nothing checks it.
        Fields f = reflectFields(ps);
        *static_cast<float*>(f.findField("duration")->at(0)) = duration;
        *static_cast<bool*>(f.findField("loop")->at(0)) = loop;
        *static_cast<std::string*>(f.findField("stopAction")->at(0)) = stopAction;
        *static_cast<bool*>(f.findField("playOnAwake")->at(0)) = playOnAwake;
        return original;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    Engine engine;
};

TEST_F(ParticleSystemTest, PlaysOnActivationAndEndsAfterItsDuration) {
    auto original = makeTemplate(1.0f, false, "None");
    GameObject& fx = engine.instantiate(*original);
    auto* ps = fx.getComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    // 59 frames are about 0.983 s of the 1 s duration; the 60th completes it.
    frames(59);
    EXPECT_TRUE(ps->isPlaying());
    frames(1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(fx.activeSelf());
    EXPECT_GT(ps->emittedCount(), 0);
}

TEST_F(ParticleSystemTest, CopiesWithDestroyStopActionRemoveThemselves) {
    auto original = makeTemplate(0.5f, false, "Destroy");
    // Ref is used instead of a plain reference because the objects are destroyed during the test:
    // get() then gives null, where a reference would dangle.
    Ref<GameObject> copies[3];
    for (auto& c : copies) c = engine.instantiate(*original, glm::vec3(0, 3, 0), glm::quat(1, 0, 0, 0));
    const size_t rootsWithCopies = engine.roots().size();
    EXPECT_EQ(rootsWithCopies, 3u);
    // 0.5 s is 30 frames, which leaves one frame to spare for the removal.
    frames(31);
    for (auto& c : copies) EXPECT_EQ(c.get(), nullptr);
    EXPECT_TRUE(engine.roots().empty());
    // The template itself never played and stays as it was.
    EXPECT_FALSE(original->isDestroyed());
}

TEST_F(ParticleSystemTest, DisableStopActionDeactivatesAndReplaysOnNextActivation) {
    auto original = makeTemplate(0.25f, false, "Disable");
    GameObject& fx = engine.instantiate(*original);
    auto* ps = fx.getComponent<ParticleSystem>();
    // 0.25 s is 15 frames; one more makes sure that the end has been handled.
    frames(16);
    EXPECT_FALSE(fx.activeSelf());
    fx.setActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->elapsed(), 0.0f);
}

TEST_F(ParticleSystemTest, LoopingPlaysUntilStoppedThenAppliesStopAction) {
    auto original = makeTemplate(0.5f, true, "Destroy");
    Ref<GameObject> fx = engine.instantiate(*original);
    // 2 s, four times the duration: a looping system must neither end nor apply its stop action
    // when a cycle is over.
    frames(120);
    ASSERT_NE(fx.get(), nullptr);
    EXPECT_TRUE(fx->getComponent<ParticleSystem>()->isPlaying());
    fx->getComponent<ParticleSystem>()->stop();
    // The stop action needs no further playing time: one frame after stop() the object is gone.
    frames(1);
    EXPECT_EQ(fx.get(), nullptr);
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeWaitsForPlayAndBurstsCount) {
    auto original = makeTemplate(1.0f, false, "None", false);
    GameObject& fx = engine.instantiate(*original);
    auto* ps = fx.getComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    // emit() counts even while the system is not playing, and play() then starts the count again
    // from zero.
    ps->emit(25);
    EXPECT_EQ(ps->emittedCount(), 25);
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->emittedCount(), 0);
}

TEST_F(ParticleSystemTest, StopActionsByName) {
    struct Case {
        const char* text;
        ParticleSystem::StopAction action;
    };
    // Names match by exact case, so "destroy" falls back to None. The action is read straight from
    // the template, without instantiating it.
    for (const Case& c : {Case{"None", ParticleSystem::StopAction::None},
                          Case{"Disable", ParticleSystem::StopAction::Disable},
                          Case{"Destroy", ParticleSystem::StopAction::Destroy},
                          Case{"destroy", ParticleSystem::StopAction::None}}) {
        auto original = makeTemplate(1.0f, false, c.text, false);
        EXPECT_EQ(original->getComponent<ParticleSystem>()->stopAction(), c.action) << c.text;
    }
}

struct ParticleFieldCase {
    const char* fields;  ///< the particle system's fields in a scene file
    const char* error;   ///< the load error, or null when the scene loads
};

// Both limits are inclusive, as the two loading rows show. 1e39 is beyond the largest float, about
// 3.4e38, so it gets the float range error instead of the field's own range.
const ParticleFieldCase kParticleFields[] = {
    {R"("rate": 1e9)",
     "inline.json: /Rain: component ParticleSystem: field `rate`: 1000000000.0 is out of range (0 to 10000)"},
    {R"("rate": -5)",
     "inline.json: /Rain: component ParticleSystem: field `rate`: -5 is out of range (0 to 10000)"},
    {R"("rate": 1e39)",
     "inline.json: /Rain: component ParticleSystem: field `rate`: 1e+39 is out of float range"},
    {R"("duration": 1e30)",
     "inline.json: /Rain: component ParticleSystem: field `duration`: 1e+30 is out of range (0 to 86400)"},
    {R"("rate": 10000, "duration": 86400)", nullptr},
    {R"("rate": 0, "duration": 0)", nullptr},
};

TEST(ParticleSystemFieldsTest, ValuesOutsideTheirRangeAreLoadErrorsNamingTheField) {
    // A plain TEST has no fixture constructor to do this, and the scene names its component by
    // type.
    registerRenderComponents();
    for (const ParticleFieldCase& c : kParticleFields) {
        // The row's text is spliced in after the type, giving for example {"type":
        // "ParticleSystem", "rate": -5}.
        const std::string scene = std::string(R"({"objects": [{"name": "Rain", "components": [)") +
                                  R"({"type": "ParticleSystem", )" + c.fields + "}]}]}";
        const SceneLoadResult r = readSceneJson(nlohmann::json::parse(scene), "inline.json");
        if (c.error) {
            ASSERT_FALSE(r.ok()) << c.fields;
            EXPECT_EQ(r.error(), c.error);
        } else {
            EXPECT_TRUE(r.ok()) << c.fields << ": " << (r.ok() ? "" : r.error());
        }
    }
}

TEST_F(ParticleSystemTest, TheEmittedCountSaturatesInsteadOfOverflowing) {
    auto original = makeTemplate(1.0f, true, "None");
    GameObject& fx = engine.instantiate(*original);
    auto* ps = fx.getComponent<ParticleSystem>();
    ps->emit(2'000'000'000);
    // The sum would be 4,000,000,000, past INT_MAX at 2,147,483,647, and signed overflow is
    // undefined behaviour, so the count has to stop at the limit.
    ps->emit(2'000'000'000);
    EXPECT_EQ(ps->emittedCount(), INT_MAX);
    // The system is looping and playing, so this also steps it with the count already full.
    frames(1);
    EXPECT_EQ(ps->emittedCount(), INT_MAX);
}

}  // namespace
}  // namespace eng
