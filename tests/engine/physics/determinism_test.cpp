// The same scene stepped twice gives bit-identical poses: the engine's physics alone, without
// the game. Whole levels are compared with stored digests in
// tests/game/level/level_state_hash_test.cpp.

#include "tests/engine/physics/physics_scene.h"

#include <vector>

namespace {

/// Drops a stack of crates and a few balls onto a slope and returns where each ends up.
std::vector<glm::vec3> runPile(int frames) {
    eng::Engine engine;
    auto& g = engine.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.transform().setEulerAngles({5, 0, 0});
    g.addComponent<eng::BoxCollider>().size = {60, 1, 60};
    std::vector<eng::GameObject*> things;
    for (int i = 0; i < 24; ++i) {
        auto& o = engine.createObject("Thing");
        o.transform().setPosition({static_cast<float>(i % 4) * 0.9f, 1.0f + static_cast<float>(i / 4) * 1.1f,
                                   static_cast<float>(i % 3) * 0.3f});
        o.transform().setEulerAngles({0, static_cast<float>(i * 17), 0});
        if (i % 5 == 0)
            o.addComponent<eng::SphereCollider>().radius = 0.45f;
        else
            o.addComponent<eng::BoxCollider>();
        o.addComponent<eng::Rigidbody>().mass = 1.0f + static_cast<float>(i % 3);
        things.push_back(&o);
    }
    for (int i = 0; i < frames; ++i) engine.step(physics_test::kFrame);
    std::vector<glm::vec3> out;
    for (auto* o : things) out.push_back(o->transform().position());
    return out;
}

TEST(PhysicsDeterminism, SameSceneTwiceGivesTheSamePoses) {
    const auto first = runPile(240);
    const auto second = runPile(240);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "thing " << i;
    // And the pile did move: this is not a frozen world.
    EXPECT_LT(first[23].y, 7.0f);
}

}  // namespace
