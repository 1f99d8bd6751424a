#include "engine/render/particle_field.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Drives one emitter the way the model does: `rate` a second while it plays.
struct FakeEmitter {
    EmitterItem item;
    float rate = 400.0f;
    float carry = 0.0f;

    FakeEmitter(EmitterItem::Look look, const void* key, float duration = 1.0f) {
        item.look = look;
        item.key = key;
        item.duration = duration;
    }
    void step(float dt) {
        item.elapsed += dt;
        carry += rate * dt;
        const int whole = static_cast<int>(carry);
        item.emitted += whole;
        carry -= static_cast<float>(whole);
    }
};

int keyA, keyB;

void run(ParticleField& field, const std::vector<FakeEmitter*>& emitters, int frames) {
    for (int i = 0; i < frames; ++i) {
        std::vector<EmitterItem> items;
        for (FakeEmitter* e : emitters) {
            e->step(kFrame);
            items.push_back(e->item);
        }
        field.update(items);
    }
}

TEST(ParticleFieldTest, ShowerStaysInsideItsVolumeUnderTheEmitter) {
    ParticleField field;
    FakeEmitter rain(EmitterItem::Look::Shower, &keyA);
    rain.item.position = {100, 12, -40};
    run(field, {&rain}, 240);
    const std::vector<glm::vec3> offsets = field.offsets(&keyA);
    ASSERT_FALSE(offsets.empty());
    float lowest = 0.0f;
    for (const glm::vec3& o : offsets) {
        EXPECT_LE(std::abs(o.x), ParticleField::kShowerHalfWidth);
        EXPECT_LE(std::abs(o.z), ParticleField::kShowerHalfWidth);
        EXPECT_LE(o.y, 0.0f);
        EXPECT_GE(o.y, -ParticleField::kShowerDepth - 1e-3f);
        lowest = std::min(lowest, o.y);
    }
    // The whole depth is filled, not just a sheet near the top.
    EXPECT_LT(lowest, -0.8f * ParticleField::kShowerDepth);

    // Streaks are drawn at the emitter's world position, heads below tails, tails fainter.
    std::vector<ParticleVertex> lines;
    field.appendLines(lines);
    ASSERT_EQ(lines.size(), 2 * offsets.size());
    for (size_t i = 0; i < lines.size(); i += 2) {
        EXPECT_GT(lines[i].position.y, lines[i + 1].position.y);
        EXPECT_LT(lines[i].color.a, lines[i + 1].color.a);
        EXPECT_GT(lines[i + 1].color.a, 0.0f);
        EXPECT_EQ(lines[i + 1].glow, 0.0f);  // rain takes the scene's light
        EXPECT_NEAR(lines[i + 1].position.x, 100.0f, ParticleField::kShowerHalfWidth);
    }
}

TEST(ParticleFieldTest, FallenDropsAreRecycledSoTheCountLevelsOff) {
    ParticleField field;
    FakeEmitter rain(EmitterItem::Look::Shower, &keyA);
    rain.rate = 300.0f;
    run(field, {&rain}, 30);
    const size_t early = field.liveCount(&keyA);
    run(field, {&rain}, 150);
    const size_t settled = field.liveCount(&keyA);
    run(field, {&rain}, 300);
    const size_t later = field.liveCount(&keyA);
    // Builds up while the first drops fall, then births and landings balance: about the
    // drop rate times the time a drop takes to fall.
    EXPECT_LT(early, settled);
    const float expected = rain.rate * ParticleField::kDropsPerParticle * ParticleField::kShowerDepth /
                           ParticleField::kShowerSpeed;
    ASSERT_LT(expected, static_cast<float>(ParticleField::kMaxPerEmitter));
    EXPECT_NEAR(static_cast<float>(settled), expected, 0.15f * expected);
    EXPECT_NEAR(static_cast<float>(later), static_cast<float>(settled), 0.1f * static_cast<float>(settled));
}

TEST(ParticleFieldTest, CountIsCappedHoweverHighTheRate) {
    ParticleField field;
    FakeEmitter storm(EmitterItem::Look::Shower, &keyA);
    storm.rate = 100000.0f;
    run(field, {&storm}, 120);
    EXPECT_EQ(field.liveCount(&keyA), ParticleField::kMaxPerEmitter);
    std::vector<ParticleVertex> lines;
    field.appendLines(lines);
    EXPECT_EQ(lines.size(), 2 * ParticleField::kMaxPerEmitter);
}

TEST(ParticleFieldTest, BurstSparksDieWithinTheEffectsDuration) {
    ParticleField field;
    FakeEmitter coin(EmitterItem::Look::Burst, &keyA, 1.0f);
    coin.rate = 40.0f;
    run(field, {&coin}, 30);
    // Half a second in, none has reached its end yet: every emitted particle is there.
    EXPECT_EQ(field.liveCount(&keyA),
              static_cast<size_t>(coin.item.emitted) * ParticleField::kSparksPerParticle);
    std::vector<ParticleVertex> lines;
    field.appendLines(lines);
    ASSERT_FALSE(lines.empty());
    for (const ParticleVertex& v : lines) EXPECT_EQ(v.glow, 1.0f);
    // Sparks leave the emitter point and start upwards.
    bool rose = false;
    for (const glm::vec3& o : field.offsets(&keyA)) rose = rose || o.y > 0.0f;
    EXPECT_TRUE(rose);
    // Held at its end, no new births: everything born is gone within one duration.
    coin.rate = 0.0f;
    run(field, {&coin}, 61);
    EXPECT_EQ(field.liveCount(&keyA), 0u);
}

TEST(ParticleFieldTest, EffectsNoLongerListedAreForgotten) {
    ParticleField field;
    FakeEmitter a(EmitterItem::Look::Shower, &keyA), b(EmitterItem::Look::Burst, &keyB);
    run(field, {&a, &b}, 10);
    EXPECT_EQ(field.emitterCount(), 2u);
    run(field, {&a}, 1);
    EXPECT_EQ(field.emitterCount(), 1u);
    EXPECT_EQ(field.liveCount(&keyB), 0u);
    EXPECT_GT(field.liveCount(&keyA), 0u);
    field.update({});
    EXPECT_EQ(field.emitterCount(), 0u);
}

TEST(ParticleFieldTest, ARestartedEffectStartsEmptyAndAPausedOneStandsStill) {
    ParticleField field;
    FakeEmitter rain(EmitterItem::Look::Shower, &keyA);
    run(field, {&rain}, 120);
    ASSERT_GT(field.liveCount(&keyA), 100u);

    // Paused: the same elapsed time and count, frame after frame.
    const std::vector<glm::vec3> before = field.offsets(&keyA);
    for (int i = 0; i < 5; ++i) field.update({rain.item});
    EXPECT_EQ(field.offsets(&keyA), before);

    // play() again: elapsed and count start over, so do the particles.
    rain.item.elapsed = 0.0f;
    rain.item.emitted = 0;
    run(field, {&rain}, 1);
    EXPECT_LE(field.liveCount(&keyA), 10u * ParticleField::kDropsPerParticle);
}

TEST(ParticleFieldTest, TheSameFramesGiveTheSamePicture) {
    auto picture = [] {
        ParticleField field;
        FakeEmitter rain(EmitterItem::Look::Shower, &keyA);
        FakeEmitter coin(EmitterItem::Look::Burst, &keyB);
        run(field, {&rain, &coin}, 45);
        std::vector<ParticleVertex> lines;
        field.appendLines(lines);
        return lines;
    };
    const std::vector<ParticleVertex> first = picture(), second = picture();
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position) << i;
        EXPECT_EQ(first[i].color, second[i].color) << i;
    }
}

TEST(ParticleFieldTest, OnlyTheFirstEffectsUpToTheCapAreSimulated) {
    ParticleField field;
    std::vector<int> keys(ParticleField::kMaxEmitters + 3);
    std::vector<EmitterItem> items;
    for (int& k : keys) {
        EmitterItem item;
        item.key = &k;
        item.elapsed = 0.5f;
        item.emitted = 10;
        items.push_back(item);
    }
    field.update(items);
    EXPECT_EQ(field.emitterCount(), ParticleField::kMaxEmitters);
    EXPECT_EQ(field.liveCount(&keys.back()), 0u);
    EXPECT_GT(field.liveCount(&keys.front()), 0u);
}

TEST(ParticleFieldTest, CullingDropsOnlyStreaksWhollyOutOfView) {
    // Looking along +Z from the origin, 90 degrees wide, 0.1 to 100 m.
    const ViewFrustum frustum(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.1f, 100.0f));
    struct Case {
        glm::vec3 tail, head;
        bool kept;
    };
    const Case cases[] = {
        {{0, 1, 10}, {0, 0, 10}, true},         // straight ahead
        {{0, 1, -10}, {0, 0, -10}, false},      // behind the eye
        {{50, 1, 10}, {50, 0, 10}, false},      // far off to the side
        {{10.5f, 0, 10}, {9.5f, 0, 10}, true},  // across the edge of the view
        {{0, 1, 150}, {0, 0, 150}, false},      // beyond the far clip
    };
    std::vector<ParticleVertex> lines;
    std::vector<glm::vec3> expectedHeads;
    for (const Case& c : cases) {
        lines.push_back({c.tail, glm::vec4(1, 1, 1, 0.2f), 0.0f});
        lines.push_back({c.head, glm::vec4(1), 0.0f});
        if (c.kept) expectedHeads.push_back(c.head);
    }
    cullLines(lines, frustum);
    ASSERT_EQ(lines.size(), 2 * expectedHeads.size());
    for (size_t i = 0; i < expectedHeads.size(); ++i) {
        EXPECT_EQ(lines[2 * i + 1].position, expectedHeads[i]) << i;
        EXPECT_EQ(lines[2 * i].color.a, 0.2f) << "pairs stay tail first";
    }
}

// A shelter (a hall's volume) hides the rain inside it and nothing else: rain beside it and
// sparks within it are still drawn.
TEST(ParticleFieldTest, ShelterHidesOnlyTheShowerInsideIt) {
    ParticleField field;
    FakeEmitter inside(EmitterItem::Look::Shower, &keyA, 1.0f);
    inside.item.position = {0, 12, 0};
    FakeEmitter beside(EmitterItem::Look::Shower, &keyB, 1.0f);
    beside.item.position = {500, 12, 0};
    int keyC = 0;
    FakeEmitter sparks(EmitterItem::Look::Burst, &keyC, 1.0f);
    sparks.item.position = {0, 2, 0};
    run(field, {&inside, &beside, &sparks}, 120);
    // A volume 200 m square around the first emitter, from below its drops to above it.
    const glm::mat4 hall = glm::scale(glm::translate(glm::mat4(1.0f), {0, 8, 0}), {200, 40, 200});
    const std::vector<glm::mat4> shelters = {glm::inverse(hall)};
    std::vector<ParticleVertex> open, covered;
    field.appendLines(open);
    field.appendLines(covered, shelters);
    const size_t all = 2 * (field.liveCount(&keyA) + field.liveCount(&keyB) + field.liveCount(&keyC));
    ASSERT_EQ(open.size(), all);
    ASSERT_GT(field.liveCount(&keyA), 0u);
    ASSERT_GT(field.liveCount(&keyC), 0u);
    EXPECT_EQ(covered.size(), all - 2 * field.liveCount(&keyA));
    for (size_t i = 1; i < covered.size(); i += 2)
        EXPECT_TRUE(!sheltered(covered[i].position, shelters) || covered[i].glow > 0.0f);
}

// The unit box, and below it: under a hall's floor is under its roof too.
TEST(ParticleFieldTest, ShelterIsItsObjectsUnitBoxAndWhatLiesUnderIt) {
    const glm::mat4 box = glm::scale(glm::translate(glm::mat4(1.0f), {10, 5, -20}), {4, 10, 2});
    const std::vector<glm::mat4> shelters = {glm::inverse(box)};
    const std::pair<glm::vec3, bool> cases[] = {{{10, 5, -20}, true},     {{11.9f, 9.9f, -19.1f}, true},
                                                {{12.1f, 5, -20}, false}, {{10, 10.1f, -20}, false},
                                                {{10, 5, -18.9f}, false}, {{0, 0, 0}, false},
                                                {{10, -0.5f, -20}, true}};
    for (const auto& [point, inside] : cases)
        EXPECT_EQ(sheltered(point, shelters), inside) << point.x << "," << point.y << "," << point.z;
    EXPECT_FALSE(sheltered({10, 5, -20}, {}));
}

}  // namespace
}  // namespace eng
