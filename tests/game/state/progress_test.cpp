// The unlock rule on the two progress keys.

#include "game/state/progress.h"

#include "../fresh_prefs.h"
#include "game/state/pref_keys.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Puts the unlock rule through a table of starting states and then reads both progress keys back,
// so a case also fails when the rule touches the other mode's key. Each case starts from fresh
// preferences, writes only the keys it names and calls the rule once. The remaining tests cover
// the two lookups the rule goes with: from a mode to its key, and from a mode to its stored
// progress.
struct UnlockCase {
    const char* what;
    int mode;
    int levelNo;
    int levelsBefore;   // "levels"; -1: key missing
    int levels1Before;  // "levels1"; -1: key missing
    int levelsAfter;    // -1: key still missing
    int levels1After;
    bool stored;
};

// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.what; }

class UnlockRuleTest : public ::testing::TestWithParam<UnlockCase> {
protected:
    // Built before the test body runs, so the first write already goes to the fresh store, and
    // kept until the last check has read it.
    FreshPrefs prefs;
};

TEST_P(UnlockRuleTest, RaisesOnlyTheModesKeyAndNeverPastTheCeiling) {
    const UnlockCase& c = GetParam();
    // A negative start skips the write, which keeps "key missing" apart from a stored 0.
    if (c.levelsBefore >= 0) eng::Prefs::setInt(PrefKeys::Levels, c.levelsBefore);
    if (c.levels1Before >= 0) eng::Prefs::setInt(PrefKeys::Levels1, c.levels1Before);

    EXPECT_EQ(Progress::applyUnlockRule(c.mode, c.levelNo), c.stored);

    // Absence has to be asked for with hasKey, because a number read back can't say whether the
    // key exists.
    auto check = [&](const char* key, int expected) {
        if (expected < 0) {
            EXPECT_FALSE(prefs.store().hasKey(key)) << key;
        } else {
            EXPECT_EQ(eng::Prefs::getInt(key), expected) << key;
        }
    };
    check(PrefKeys::Levels, c.levelsAfter);
    check(PrefKeys::Levels1, c.levels1After);
}

// The cases fit one formula: the candidate is levelNo + 1, capped at 10, and it is stored only
// when above the current value. Level 4 over 4 gives 5; level 3 over 7 gives 4 and changes
// nothing; level 15 over 9 is capped to 10. A stored 11 stays, as 10 is not above it. With
// INT_MAX, adding 1 before capping would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockRuleTest,
    ::testing::Values(UnlockCase{"FirstCompletionOfLevel1Mode1", 1, 1, -1, -1, 2, -1, true},
                      UnlockCase{"FirstCompletionOfLevel1Mode2", 2, 1, -1, -1, -1, 2, true},
                      UnlockCase{"NextLevelInOrder", 1, 4, 4, -1, 5, -1, true},
                      UnlockCase{"ReplayingAnEarlierLevelChangesNothing", 1, 3, 7, -1, 7, -1, false},
                      UnlockCase{"Level9RaisesToTheCeiling", 1, 9, 9, -1, 10, -1, true},
                      UnlockCase{"TenStaysTen", 1, 10, 10, -1, 10, -1, false},
                      UnlockCase{"NineRisesToTenFromLevel10", 2, 10, 5, 9, 5, 10, true},
                      UnlockCase{"Level10FromAFreshStoreStoresTen", 1, 10, -1, -1, 10, -1, true},
                      UnlockCase{"LevelAboveTenFromLowProgressStoresTen", 1, 12, 3, -1, 10, -1, true},
                      UnlockCase{"Level15FromNineStoresTen", 2, 15, -1, 9, -1, 10, true},
                      UnlockCase{"LevelAboveTenAtTheCeilingStaysTen", 1, 13, 10, -1, 10, -1, false},
                      UnlockCase{"AboveTheCeilingIsLeftAlone", 1, 12, 11, -1, 11, -1, false},
                      UnlockCase{"Mode2LeavesLevelsAlone", 2, 5, 3, 5, 3, 6, true},
                      UnlockCase{"Mode1LeavesLevels1Alone", 1, 5, 5, 3, 6, 3, true},
                      UnlockCase{"ModeZeroWritesNoKey", 0, 1, -1, -1, -1, -1, false},
                      UnlockCase{"ModeThreeWritesNoKey", 3, 2, 1, 1, 1, 1, false},
                      UnlockCase{"HugeLevelNumberStoresTen", 1, INT_MAX, 0, -1, 10, -1, true},
                      UnlockCase{"NegativeLevelNumberUnlocksNothing", 1, -5, 0, -1, 0, -1, false}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(ProgressKeys, EachModeHasItsOwnKey) {
    // Spelled out rather than taken from PrefKeys, so renaming a key, which would orphan saved
    // progress, fails here.
    EXPECT_EQ(Progress::keyForMode(1), "levels");
    EXPECT_EQ(Progress::keyForMode(2), "levels1");
    EXPECT_FALSE(Progress::keyForMode(0).has_value());
    EXPECT_FALSE(Progress::keyForMode(-1).has_value());
}

TEST(ProgressKeys, StoredProgressReadsTheModesKey) {
    FreshPrefs prefs;
    EXPECT_EQ(Progress::storedProgress(1), 0);
    eng::Prefs::setInt("levels", 4);
    eng::Prefs::setInt("levels1", 7);
    EXPECT_EQ(Progress::storedProgress(1), 4);
    EXPECT_EQ(Progress::storedProgress(2), 7);
    // Both keys hold non-zero values by now, so the 0 for an unknown mode can't have come from
    // either of them.
    EXPECT_EQ(Progress::storedProgress(3), 0);
}

}  // namespace
