// The level object pieces of content/prefabs/gameplay/ load as templates, with their
// components wired inside the piece, and the animator controllers they name have the
// states their components play.

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/game_components.h"
#include "game/objects/animation_control.h"
#include "game/objects/coin_effect.h"
#include "game/objects/collision_effect.h"
#include "game/objects/finish_line.h"
#include "game/objects/flag_off.h"
#include "game/objects/spike_warning.h"
#include "game/objects/water_script.h"
#include "game/runtime/runtime.h"
#include "platform/platform_components.h"

#include <gtest/gtest.h>

namespace {

// Loads gameplay piece templates through the asset library and inspects the resulting object trees
// directly, without stepping an engine. The runtime member registers the components before a test
// can load anything, and the library is emptied around each test. A test fetches its piece by
// name, stops if the result is null, then resolves children by path and compares component
// references with them by address. The parameterized suite reuses this setup to match animators
// with state names, and the last test checks materials instead of pieces.
class LevelObjectPrefabsTest : public ::testing::Test {
protected:
    static GameRuntimeDef everyComponent() {
        GameRuntimeDef def;
        def.registerComponents = registerAllComponents;
        return def;
    }

    void SetUp() override { eng::AssetLibrary::instance().clear(); }
    void TearDown() override { eng::AssetLibrary::instance().clear(); }

    // A failed load is recorded without ending the test and comes back as null, so callers need
    // their own ASSERT before they dereference it. "finish_line" becomes
    // "prefabs/gameplay/finish_line.json".
    std::shared_ptr<eng::GameObject> piece(const std::string& name) {
        auto t = eng::AssetLibrary::instance().tryLoadTemplate("prefabs/gameplay/" + name + ".json");
        EXPECT_TRUE(t.ok()) << name << ": " << t.error();
        return t.valueOr(nullptr);
    }
    // The path is relative to the piece's root and doubles as the label handed to require.
    static eng::GameObject& at(eng::GameObject& root, const std::string& path) {
        return eng::require(root.find(path), path.c_str());
    }

    // Constructed before SetUp and destroyed after TearDown, so the component registrations cover
    // both the template loads and the final clear of the library.
    ScopedRuntime runtime{everyComponent()};
};

TEST_F(LevelObjectPrefabsTest, FinishLineShowsItsOwnFlagAndHidesTheApproachFlag) {
    auto t = piece("finish_line");
    ASSERT_TRUE(t);
    auto& finish = eng::require(t->getComponent<FinishLine>(), "FinishLine");
    // Comparing addresses proves that the reference leads to the child of this very instance; an
    // equal name on another object would not pass.
    EXPECT_EQ(finish.Flag.get(), &at(*t, "Flag"));
    EXPECT_FALSE(finish.Flag->activeSelf());
    EXPECT_FALSE(finish.FinishParticles->activeSelf());
    EXPECT_EQ(finish.WinningMusic->clip(), "winning_music");
    auto& off = eng::require(at(*t, "FlagOff").getComponent<FlagOff>(), "FlagOff");
    EXPECT_EQ(off.FinishFlag.get(), &at(*t, "ApproachFlag"));
    EXPECT_TRUE(off.FinishFlag->activeSelf());
    // The flag volume lies before the line, on the approach (local -z).
    EXPECT_LT(at(*t, "FlagOff").transform().localPosition().z, 0.0f);
}

// The collider kind sets the contact: the water is a trigger that the truck can enter, while the
// crash block is solid and carries the "Hurdle" tag.
TEST_F(LevelObjectPrefabsTest, HazardsCarryTheirComponentsAndTags) {
    auto water = piece("water_pool");
    ASSERT_TRUE(water);
    EXPECT_NE(water->getComponent<WaterScript>(), nullptr);
    EXPECT_TRUE(water->getComponent<eng::BoxCollider>()->isTrigger);

    auto block = piece("crash_block");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->tag(), "Hurdle");
    EXPECT_FALSE(block->getComponent<eng::BoxCollider>()->isTrigger);

    auto spikes = piece("spike_strip");
    ASSERT_TRUE(spikes);
    auto& warning = eng::require(spikes->getComponent<SpikeWarning>(), "SpikeWarning");
    EXPECT_EQ(warning.SpikeWarningtext.get(), &at(*spikes, "WarningSign"));
    auto& zone = eng::require(at(*spikes, "WarningZone").getComponent<collisionEffect>(), "collisionEffect");
    // Zone and warning must share one sound object, which starts inactive so that nothing is heard
    // before the zone switches it on.
    EXPECT_EQ(zone.Effect.get(), warning.WarningSound.get());
    EXPECT_FALSE(zone.Effect->activeSelf());
    EXPECT_EQ(zone.Effect->getComponent<eng::AudioSource>()->clip(), "spike_warning");
}

TEST_F(LevelObjectPrefabsTest, CoinFlashVolumeHoldsTheTaggedCoin) {
    auto t = piece("coin_pickup");
    ASSERT_TRUE(t);
    auto& effect = eng::require(t->getComponent<CoinEffect>(), "CoinEffect");
    EXPECT_EQ(effect.FinishParticles1.get(), &at(*t, "Flash"));
    EXPECT_EQ(at(*t, "Coin").tag(), "coin");
    // The coin is hidden when collected: the flash lives outside it, so its end still runs.
    EXPECT_NE(effect.FinishParticles1->parent(), &at(*t, "Coin"));
}

struct Animated {
    const char* piece;
    const char* path;  ///< the object with the Animator ("" the piece itself)
    std::vector<std::string> states;
};

// GoogleTest finds this by argument lookup when it prints a parameter, giving "barrier Attendant",
// or just "yard_gate" for an empty path.
void PrintTo(const Animated& c, std::ostream* os) { *os << c.piece << (c.path[0] ? " " : "") << c.path; }

class AnimatedPieceTest : public LevelObjectPrefabsTest, public ::testing::WithParamInterface<Animated> {};

TEST_P(AnimatedPieceTest, ControllerHasEveryStateItsComponentPlays) {
    const Animated& a = GetParam();
    auto t = piece(a.piece);
    ASSERT_TRUE(t);
    // The reference points into the template's tree, so t has to stay alive for as long as o is
    // used.
    eng::GameObject& o = std::string(a.path).empty() ? *t : at(*t, a.path);
    auto& animator = eng::require(o.getComponent<eng::Animator>(), "Animator");
    ASSERT_TRUE(animator.controller) << a.piece;
    // EXPECT keeps the loop going, so one run reports every missing state.
    for (const std::string& s : a.states) EXPECT_TRUE(animator.hasState(s)) << a.piece << " " << s;
}

INSTANTIATE_TEST_SUITE_P(Pieces, AnimatedPieceTest,
                         ::testing::Values(Animated{"barrier", "Attendant", {"Salute", "Idle"}},
                                           Animated{"barrier", "Boom", {"GateUp", "GateDown"}},
                                           Animated{"yard_gate", "", {"GateUp", "GateDown"}}),
                         [](const auto& row) {
                             // Test names must be unique, and "barrier" occurs twice; adding the
                             // path gives barrier_Attendant and barrier_Boom, while yard_gate gets
                             // no trailing underscore.
                             return std::string(row.param.piece) + (row.param.path[0] ? "_" : "") +
                                    row.param.path;
                         });

// The children are read by index, so swapping them in the piece fails here even though lookups by
// path would still work.
TEST_F(LevelObjectPrefabsTest, BarrierChildrenAreTheAttendantThenTheBoom) {
    auto t = piece("barrier");
    ASSERT_TRUE(t);
    ASSERT_NE(t->getComponent<AnimationControl>(), nullptr);
    EXPECT_EQ(t->child(0).name(), "Attendant");
    EXPECT_EQ(t->child(1).name(), "Boom");
    EXPECT_EQ(t->getComponent<AnimationControl>()->barrierUp->clip(), "barrier_up");
}

TEST_F(LevelObjectPrefabsTest, TexturedMaterialsNameAPaintedPattern) {
    for (const char* name : {"level_water", "level_checker", "level_hazard_stripes", "level_conveyor",
                             "level_sign_arrows", "level_crash_block", "level_gate_panel", "level_asphalt"}) {
        // A missing material ends the whole test, whereas an unknown texture name only records a
        // failure and lets the remaining materials be checked.
        auto m = eng::AssetLibrary::instance().load<eng::Material>(name);
        ASSERT_TRUE(m) << name;
        EXPECT_TRUE(eng::proceduralTexture(m->texture())) << name << ": " << m->texture();
    }
}

}  // namespace
