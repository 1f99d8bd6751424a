/*
 * Checks which camera is chosen to render a scene and when a light counts as shining. The camera
 * is picked afresh from the engine's objects on each call, so the tests change depth, enabled
 * state or active state and simply ask again. The light tests also follow the type name from a
 * reflected text field, through instantiation, to the enum value.
 */
#include "engine/core/core.h"
#include "engine/render/render.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Camera& add(const char* name, float depth) {
        auto& c = engine.createObject(name).addComponent<Camera>();
        c.setDepth(depth);
        return c;
    }
    Engine engine;
};

TEST_F(CameraTest, NoCameraRendersNothing) { EXPECT_EQ(Camera::rendering(engine), nullptr); }

TEST_F(CameraTest, HighestDepthAmongLiveCamerasRenders) {
    // The highest depth is created in the middle, so neither first nor last in creation order
    // could pass for the right answer.
    Camera& driving = add("Driving", 0);
    Camera& finish = add("Finish", 2);
    Camera& oil = add("Oil", 1);
    EXPECT_EQ(Camera::rendering(engine), &finish);

    finish.gameObject().setActive(false);
    EXPECT_EQ(Camera::rendering(engine), &oil);

    oil.setEnabled(false);
    EXPECT_EQ(Camera::rendering(engine), &driving);

    driving.setEnabled(false);
    EXPECT_EQ(Camera::rendering(engine), nullptr);
}

// Both depths are 1, so only the order of creation is left to decide.
TEST_F(CameraTest, TieGoesToTheFirstInSceneOrder) {
    Camera& first = add("First", 1);
    add("Second", 1);
    EXPECT_EQ(Camera::rendering(engine), &first);
}

TEST_F(CameraTest, ParentDeactivationHidesChildCamera) {
    GameObject& rig = engine.createObject("Rig");
    GameObject& pivot = engine.createObject("Pivot", &rig);
    auto& view = engine.createObject("View", &pivot).addComponent<Camera>();
    view.setDepth(5);
    Camera& other = add("Other", 0);
    EXPECT_EQ(Camera::rendering(engine), &view);
    // The camera sits two levels below the rig and stays enabled itself. Depth 5 no longer counts
    // once an ancestor is inactive, and depth 0 wins.
    rig.setActive(false);
    EXPECT_EQ(Camera::rendering(engine), &other);
}

class LightTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerRenderComponents();
        Log::addSink(log);
    }
    // The sink is registered outside the fixture, so it is removed here to stop it collecting
    // lines from later tests.
    void TearDown() override { Log::removeSink(log); }
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
    Engine engine;
};

TEST_F(LightTest, ShinesWhileEnabledAndActive) {
    GameObject& truck = engine.createObject("Truck");
    GameObject& lights = engine.createObject("HeadLights", &truck);
    auto& spot = lights.addComponent<Light>();
    EXPECT_TRUE(spot.shining());
    lights.setActive(false);
    EXPECT_FALSE(spot.shining());
    // The object is made active again so that the next false comes from the disabled component
    // alone.
    lights.setActive(true);
    spot.setEnabled(false);
    EXPECT_FALSE(spot.shining());
}

TEST_F(LightTest, TypeNamesMapAndUnknownIsLoggedAsPoint) {
    struct Case {
        const char* text;
        Light::Type type;
        bool logged;
    };
    // The last row differs from the second only in case, which shows that names match exactly and
    // that the fallback is Point.
    const Case cases[] = {{"Directional", Light::Type::Directional, false},
                          {"Spot", Light::Type::Spot, false},
                          {"Point", Light::Type::Point, false},
                          {"spot", Light::Type::Point, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Lines from the previous case would otherwise count for this one.
        log->clear();
        auto original = std::make_shared<GameObject>("Template");
        auto& light = original->addComponent<Light>();
        // The field is reached as an untyped pointer, so the cast has to match its real type. The
        // text is written on the template before instantiating, and the copy must carry it.
        Fields f = reflectFields(light);
        *static_cast<std::string*>(f.findField("lightType")->at(0)) = c.text;
        GameObject& placed = engine.instantiate(*original);
        auto* live = placed.getComponent<Light>();
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->type(), c.type);
        EXPECT_EQ(!log->lines().empty(), c.logged);
    }
}

}  // namespace
}  // namespace eng
