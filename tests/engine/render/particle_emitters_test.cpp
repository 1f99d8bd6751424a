/*
 * Checks which particle systems reach the scene view's emitter list, and with what look, timing
 * and position. A test adds systems to objects, writes their fields through reflection, steps the
 * engine, then builds a view and reads its emitters. Settings must be written before the system is
 * activated or played. Each collection builds a new view, so a stop or a move made between two of
 * them shows without another step.
 */
#include "engine/core/core.h"
#include "engine/render/particle_emitters.h"
#include "engine/render/render.h"
#include "engine/render/scene_view.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

/// The effects the window would draw this frame, as the scene view collects them.
std::vector<EmitterItem> collectEmitters(const Engine& engine) {
    return buildSceneView(engine, 1.0f).emitters;
}

class ParticleEmittersTest : public ::testing::Test {
protected:
    ParticleEmittersTest() { registerRenderComponents(); }

    // Adds a system and restarts it under the given settings instead of those it had when added.
    // The reference is to the component on the object, so a test can compare its address with an
    // emitter's key.
    ParticleSystem& system(GameObject& on, bool loop, float duration, bool playOnAwake = true) {
        auto& ps = on.addComponent<ParticleSystem>();
        Fields f = reflectFields(ps);
        *static_cast<bool*>(f.findField("loop")->at(0)) = loop;
        *static_cast<float*>(f.findField("duration")->at(0)) = duration;
        *static_cast<bool*>(f.findField("playOnAwake")->at(0)) = playOnAwake;
        // Play on awake is read on enable, as after a scene load: cycle the object.
        on.setActive(false);
        on.setActive(true);
        if (!playOnAwake) ps.stop();  // it played when it was added, before the setting
        return ps;
    }
    Engine engine;
};

TEST_F(ParticleEmittersTest, OnlyPlayingSystemsOfLiveObjectsAreCollected) {
    GameObject& rain = engine.createObject("Rain");
    ParticleSystem& rainFx = system(rain, true, 1.0f);
    GameObject& idle = engine.createObject("Idle");
    system(idle, true, 1.0f, false);  // never played
    GameObject& off = engine.createObject("Off");
    system(off, true, 1.0f);
    off.setActive(false);
    GameObject& disabled = engine.createObject("Disabled");
    system(disabled, true, 1.0f).setEnabled(false);
    GameObject& ended = engine.createObject("Ended");
    // 0.1 s is 6 frames of 1/60 s, so the 10 steps below end this one while the looping systems
    // play on.
    system(ended, false, 0.1f);
    for (int i = 0; i < 10; ++i) engine.step(1.0 / 60.0);

    std::vector<EmitterItem> items = collectEmitters(engine);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].key, &rainFx);

    rainFx.stop();
    EXPECT_TRUE(collectEmitters(engine).empty());
}

TEST_F(ParticleEmittersTest, DenseLoopingIsAShowerAnyOtherIsSparksWithItsTiming) {
    struct Case {
        bool loop;
        float rate;
        float duration;
        EmitterItem::Look look;
    };
    // The second row sits on the threshold itself: a looping rate equal to kShowerRate already
    // counts as a shower.
    const Case cases[] = {
        {true, 400.0f, 1.0f, EmitterItem::Look::Shower},  // the level's rain
        {true, kShowerRate, 1.0f, EmitterItem::Look::Shower},
        {true, 120.0f, 1.0f, EmitterItem::Look::Burst},   // the finish celebration
        {false, 400.0f, 2.5f, EmitterItem::Look::Burst},  // timed, however dense
        {false, 40.0f, 1.0f, EmitterItem::Look::Burst},   // a coin pickup
    };
    for (const Case& c : cases) {
        // A new engine for each row keeps earlier effects out of the list, which must hold exactly
        // one item.
        Engine local;
        GameObject& fx = local.createObject("Fx");
        auto& ps = fx.addComponent<ParticleSystem>();
        Fields f = reflectFields(ps);
        *static_cast<bool*>(f.findField("loop")->at(0)) = c.loop;
        *static_cast<float*>(f.findField("duration")->at(0)) = c.duration;
        *static_cast<float*>(f.findField("rate")->at(0)) = c.rate;
        ps.play();
        // 30 frames are 0.5 s, short of the shortest duration of 1 s, so timed rows still play; at
        // 40 a second the slowest has emitted about 20.
        for (int i = 0; i < 30; ++i) local.step(1.0 / 60.0);
        std::vector<EmitterItem> items = collectEmitters(local);
        ASSERT_EQ(items.size(), 1u) << "loop " << c.loop << " rate " << c.rate;
        EXPECT_EQ(items[0].look, c.look) << "loop " << c.loop << " rate " << c.rate;
        EXPECT_FLOAT_EQ(items[0].duration, c.duration);
        EXPECT_NEAR(items[0].elapsed, ps.elapsed(), 1e-6f);
        EXPECT_EQ(items[0].emitted, ps.emittedCount());
        EXPECT_GT(items[0].emitted, 0);
    }
}

TEST_F(ParticleEmittersTest, AChildEmitterIsAtItsWorldPositionAndFollowsItsParent) {
    GameObject& truck = engine.createObject("Truck");
    truck.transform().setPosition({10, 0, 20});
    GameObject& rain = engine.createObject("Rain", &truck);
    rain.transform().setLocalPosition({0, 12, 6});
    system(rain, true, 1.0f);
    engine.step(1.0 / 60.0);
    std::vector<EmitterItem> items = collectEmitters(engine);
    ASSERT_EQ(items.size(), 1u);
    // Neither object is turned or scaled, so the offsets add up: (10, 0, 20) + (0, 12, 6).
    EXPECT_EQ(items[0].position, glm::vec3(10, 12, 26));

    truck.transform().setPosition({-5, 1, 0});
    // Collected without a step in between, so the position must come from the transforms as they
    // are now: (-5, 1, 0) + (0, 12, 6).
    items = collectEmitters(engine);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].position, glm::vec3(-5, 13, 6));
}

}  // namespace
}  // namespace eng
