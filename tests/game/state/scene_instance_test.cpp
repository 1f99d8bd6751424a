// Scene-wide Instance statics are weak: they read null once their component is gone.

#include "game/state/scene_instance.h"

#include "engine/core/core.h"

#include <gtest/gtest.h>

namespace {

// A minimal component that publishes itself from Start, used to follow the static Instance handle
// through a component's life. Creating the component is not enough: the handle changes in the
// engine step that runs Start. It reads null from the moment the object is destroyed, and a later
// Start replaces whatever was published before.
class Controller final : public eng::Component, public SceneInstance<Controller> {
    ENG_COMPONENT(Controller)
public:
    int calls = 0;
    void Start() override { publishInstance(); }
    void poke() { ++calls; }
};

class SceneInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = std::make_unique<eng::Scene>();
        scene->name = "Fixture";
        engine.adoptScene(std::move(scene));
    }
    eng::Engine engine;
};

TEST_F(SceneInstanceTest, PublishedWhenStartedAndNullOnceDestroyed) {
    eng::GameObject& object = engine.createObject("Controller");
    auto& first = object.addComponent<Controller>();
    engine.step(1.0 / 60);
    ASSERT_EQ(Controller::Instance.get(), &first);
    Controller::Instance->poke();
    EXPECT_EQ(first.calls, 1);

    engine.destroy(object);
    // Checked before the next step, while the object is not yet freed: destroy alone must already
    // make the handle read null.
    EXPECT_FALSE(Controller::Instance);
    EXPECT_THROW(Controller::Instance->poke(), eng::NullReference);
    engine.step(1.0 / 60);  // frees the object: the handle must still read null
    EXPECT_EQ(Controller::Instance.get(), nullptr);
}

TEST_F(SceneInstanceTest, TheLatestStartOverwritesTheStatic) {
    auto& first = engine.createObject("A").addComponent<Controller>();
    // Lets the first component start before the second exists, which fixes the order of the two
    // Starts.
    engine.step(1.0 / 60);
    auto& second = engine.createObject("B").addComponent<Controller>();
    // The second component is attached but has not started, so the first is still published.
    EXPECT_EQ(Controller::Instance.get(), &first);
    engine.step(1.0 / 60);
    EXPECT_EQ(Controller::Instance.get(), &second);
}

}  // namespace
