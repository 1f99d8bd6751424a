// Hand-over values: 0 at process start, bound by name, shared with the menu's names.

#include "game/state/hand_over.h"

#include "engine/core/statics.h"
#include "game/state/hand_over_statics.h"
#include "game/state/my_global_values.h"

#include <gtest/gtest.h>

namespace {

// Read during static initialisation, before any test can have changed them.
const int kLevelNoAtStart = HandOver::levelNo;
const int kModeAtStart = HandOver::mode;
const int kCarNumberAtStart = HandOver::carNumber;
const std::string kRewardTypeAtStart = VelornMonetization::MyGlobalValues::rewardType;

// Compares only the copies taken at namespace scope, so the result holds even if the other test,
// which changes the same variables, has run first.
TEST(HandOver, ValuesStartAtZeroAndTheRewardTypeMatchesNoKind) {
    EXPECT_EQ(kLevelNoAtStart, 0);
    EXPECT_EQ(kModeAtStart, 0);
    EXPECT_EQ(kCarNumberAtStart, 0);
    EXPECT_EQ(kRewardTypeAtStart, "doublecoins");
}

TEST(HandOver, NamesReadAndWriteTheSameValues) {
    bindHandOverStatics();
    struct Bound {
        const char* name;
        // A reference, so writing to value changes the HandOver variable itself, even through the
        // loop's copy of Bound.
        int& value;
    };
    for (Bound b : {Bound{"MainMenu.levelNo", HandOver::levelNo}, Bound{"MainMenu.mode", HandOver::mode},
                    Bound{"MainMenu.carNumber", HandOver::carNumber}}) {
        // Goes both ways through one variable: the text "7" set by name is read as the int 7, then
        // a 3 written directly is read by name as "3".
        ASSERT_TRUE(eng::Statics::set(b.name, "7")) << b.name;
        EXPECT_EQ(b.value, 7) << b.name;
        b.value = 3;
        EXPECT_EQ(eng::Statics::get(b.name), "3") << b.name;
        // Text that is not a number is refused, and the 3 from before must survive.
        EXPECT_FALSE(eng::Statics::set(b.name, "three")) << b.name;
        EXPECT_EQ(b.value, 3) << b.name;
    }
    ASSERT_TRUE(eng::Statics::set("MyGlobalValues.rewardType", "skiplvl"));
    EXPECT_EQ(VelornMonetization::MyGlobalValues::rewardType, "skiplvl");
    VelornMonetization::MyGlobalValues::rewardType = "doublecoins";
}

}  // namespace
