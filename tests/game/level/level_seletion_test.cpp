/*
 * Checks how the chosen mode, level and truck shape the scene: which level objects and panels stay
 * active, where the truck stands and which material and design it wears. A test that picks a mode,
 * level or truck writes it into the fixture before build(), then steps time and reads the scene
 * through `selection` and `script`. What is read between build() and the first frame is the state
 * at creation; the level set-up shows after one frame and the truck's look a little later, so the
 * order of steps and checks matters.
 */
#include "tests/game/level/level_fixture.h"

namespace level_testing {
namespace {

using LevelSeletionTest = LevelFixture;

// Levels count from 1 and the arrays from 0, so level 3 of mode 2 is levelsTwo[2] with its marker
// at PlayerPosTwo[2].
struct SetupCase {
    int mode;
    int level;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SetupCase; without it a failure prints the raw bytes of the case.
void PrintTo(const SetupCase& c, std::ostream* os) { *os << "mode " << c.mode << " level " << c.level; }

class SetupTest : public LevelFixture, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SetupTest, OnlyTheChosenLevelIsActiveAndTheTruckStandsOnItsMarker) {
    const SetupCase& c = GetParam();
    mode = c.mode;
    levelNo = c.level;
    build();
    EXPECT_EQ(selection->Environment->activeSelf(), c.mode == 1);  // at scene creation
    frames(1);
    const auto& own = c.mode == 1 ? selection->levels : selection->levelsTwo;
    const auto& other = c.mode == 1 ? selection->levelsTwo : selection->levels;
    const auto& starts = c.mode == 1 ? selection->PlayerPos : selection->PlayerPosTwo;
    // For {2, 3} only index 2 may be active; the streamed index tells which level object was
    // wrong.
    for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(own[i]->activeSelf(), i == size_t(c.level - 1)) << i;
    for (const auto& l : other) EXPECT_TRUE(l->activeSelf());  // the other mode keeps its scene state
    EXPECT_TRUE(selection->LevelModePanel[c.mode == 1 ? 0 : 1]->activeSelf());
    EXPECT_FALSE(selection->LevelModePanel[c.mode == 1 ? 1 : 0]->activeSelf());
    const eng::Transform& start = starts[size_t(c.level - 1)]->transform();
    EXPECT_EQ(script->Player->transform().position(), start.position());
    // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
    // where an exact comparison would not.
    EXPECT_NEAR(glm::dot(script->Player->transform().rotation(), start.rotation()), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, SetupTest,
                         ::testing::Values(SetupCase{1, 1}, SetupCase{2, 3}, SetupCase{1, 10},
                                           SetupCase{2, 15}, SetupCase{1, 13}));

TEST_F(LevelSeletionTest, SetupRunsAfterEveryStartInTheFirstFrame) {
    build();
    // Nothing has been set up at creation.
    EXPECT_TRUE(selection->levels[1]->activeSelf());
    frames(1);
    // levels[1] is not the fixture's default level, so it is one that the set-up has to switch
    // off.
    EXPECT_FALSE(selection->levels[1]->activeSelf());
}

TEST_F(LevelSeletionTest, Mode2KeepsEnvironmentAsLoaded) {
    mode = 2;
    build();
    frames(1);
    EXPECT_FALSE(selection->Environment->activeSelf());
}

TEST_F(LevelSeletionTest, TruckInactiveInSceneIsActivatedByTheSetup) {
    build();
    // Switched off after build() but before the first frame, so the set-up meets an inactive
    // truck. PlayerPos[0] below relies on the fixture's defaults being mode 1, level 1.
    script->Player->setActive(false);
    frames(2);
    EXPECT_TRUE(script->Player->activeSelf());
    EXPECT_EQ(script->Player->transform().position(), selection->PlayerPos[0]->transform().position());
}

struct UntouchedCase {
    const char* what;
    int mode;
    int level;
    int car;
    // Whether a line starting with "LevelSeletion: mode" is expected. In the cases below only a
    // level out of range is logged; a mode or truck out of range passes silently.
    bool logged;
};

void PrintTo(const UntouchedCase& c, std::ostream* os) { *os << c.what; }

class SetupLeavesSceneTest : public LevelFixture, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(SetupLeavesSceneTest, NothingIsSetUp) {
    const UntouchedCase& c = GetParam();
    mode = c.mode;
    levelNo = c.level;
    carNumber = c.car;
    build();
    script->Player->transform().setPosition({1, 2, 3});
    frames(1);
    // The truck's look is applied after the first frame, so a check made at once would miss a late
    // change of material or design.
    seconds(0.1);
    // Both cases with a truck out of range use level 2, hence index 1 on and index 0 off.
    if (c.car < 1 || c.car > 4) {
        // Only the truck is left alone: the level is still set up.
        EXPECT_TRUE(selection->levels[1]->activeSelf());
        EXPECT_FALSE(selection->levels[0]->activeSelf());
    } else {
        // The scene loads with all levels on and both panels off, so this state means that the
        // set-up touched neither.
        for (const auto& l : selection->levels) EXPECT_TRUE(l->activeSelf());
        for (const auto& l : selection->levelsTwo) EXPECT_TRUE(l->activeSelf());
        for (const auto& p : selection->LevelModePanel) EXPECT_FALSE(p->activeSelf());
    }
    EXPECT_EQ(script->Player->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(script->RikshawBody->sharedMaterial(), sceneMaterial.get());
    for (const auto& d : script->TruckDesign) EXPECT_FALSE(d->activeSelf());
    bool loggedLine = false;
    for (const auto& line : log->lines()) loggedLine = loggedLine || line.starts_with("LevelSeletion: mode");
    EXPECT_EQ(loggedLine, c.logged);
}

// Tests are named by index because GoogleTest allows only letters, digits and underscores in
// names, while the `what` texts hold spaces and colons.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupLeavesSceneTest,
    ::testing::Values(UntouchedCase{"car 0: menu skipped", 1, 2, 0, false},
                      UntouchedCase{"car 5", 1, 2, 5, false}, UntouchedCase{"mode 0", 0, 2, 1, false},
                      UntouchedCase{"mode 3", 3, 2, 1, false}, UntouchedCase{"level 16", 1, 16, 1, true},
                      UntouchedCase{"level 0", 2, 0, 1, true}, UntouchedCase{"level -4", 1, -4, 1, true}),
    [](const ::testing::TestParamInfo<UntouchedCase>& p) { return std::to_string(p.index); });

// --- looks --------------------------------------------------------------------------

class TruckLookTest : public LevelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TruckLookTest, PlayerAndDummyBodyTakeTheChosenTrucksLook) {
    carNumber = GetParam();
    // Level 3 has a cut scene at its parking trigger, which the second half of the test needs to
    // bring up the dummy body.
    levelNo = 3;
    build();
    frames(1);
    const auto k = static_cast<size_t>(carNumber - 1);
    // One frame is not enough for the look: the body still wears the scene's material, and changes
    // only after the short wait that follows.
    EXPECT_EQ(script->RikshawBody->sharedMaterial(), sceneMaterial.get());
    seconds(0.01);
    frames(1);
    EXPECT_EQ(script->RikshawBody->sharedMaterial(), materials[k].get());
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(script->TruckDesign[i]->activeSelf(), i == k);
    // The cut-scene dummy body gets the same material and its own design.
    auto* dummy = script->DummyBody->getComponent<eng::MeshRenderer>();
    EXPECT_EQ(dummy->sharedMaterial(), sceneMaterial.get());
    touch("Parking");
    frames(2);
    EXPECT_EQ(dummy->sharedMaterial(), materials[k].get());
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(script->DummyDesign[i]->activeSelf(), i == k);
}

INSTANTIATE_TEST_SUITE_P(Trucks, TruckLookTest, ::testing::Values(1, 2, 3, 4));

TEST_F(LevelSeletionTest, AttachMaterialChangeRecolorsItsOwnBody) {
    carNumber = 3;
    build();
    // Created inactive and switched on only once its designs and materials are filled in, so the
    // component's first frame finds them complete.
    GameObject& parked = make("ParkedTruck", nullptr, false);
    auto& renderer = parked.addComponent<eng::MeshRenderer>();
    renderer.setSharedMaterial(sceneMaterial.get());
    auto& look = parked.addComponent<AttachMaterialChange>();
    auto designs = makeMany("Design", 4, &parked, false);
    look.TruckDesign = designs;
    for (auto& m : materials) look.TruckMat.emplace_back(m.get());
    parked.setActive(true);
    frames(1);
    EXPECT_EQ(renderer.sharedMaterial(), sceneMaterial.get());
    frames(1);
    // Truck 3 selects index 2. The pointers are compared, so it must be the very same material
    // object, not an equal one.
    EXPECT_EQ(renderer.sharedMaterial(), materials[2].get());
    EXPECT_TRUE(designs[2]->activeSelf());
    EXPECT_FALSE(designs[0]->activeSelf());
}

}  // namespace
}  // namespace level_testing
