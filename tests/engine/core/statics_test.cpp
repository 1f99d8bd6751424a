// Named statics: run-long values read and set by name, with text that must parse.

#include "engine/core/statics.h"

#include <gtest/gtest.h>

namespace {

using eng::Statics;

// The bindings refer to these variables instead of copying them, so they need a lifetime that
// covers every test in the process.
int g_level = 1;
float g_volume = 0.5f;
bool g_removeAds = false;
std::string g_reward = "coins";

// Called before each test and again for each row, so binding a name that is already bound must
// work. The assignments undo what earlier tests or rows have set.
void bindDefaults() {
    Statics::bind("Test.level", g_level);
    Statics::bind("Test.volume", g_volume);
    Statics::bind("Test.removeAds", g_removeAds);
    Statics::bind("Test.reward", g_reward);
    g_level = 1;
    g_volume = 0.5f;
    g_removeAds = false;
    g_reward = "coins";
}

class StaticsTest : public ::testing::Test {
protected:
    StaticsTest() { bindDefaults(); }
};

TEST_F(StaticsTest, ReadsTheBoundVariables) {
    // Changed after binding, so the read must go through to the variable.
    g_level = 7;
    EXPECT_EQ(Statics::get("Test.level"), "7");
    EXPECT_EQ(Statics::get("Test.volume"), "0.5");
    EXPECT_EQ(Statics::get("Test.removeAds"), "false");
    EXPECT_EQ(Statics::get("Test.reward"), "coins");
    // An unknown name gives nullopt, which stays distinct from a bound string that is empty.
    EXPECT_EQ(Statics::get("Test.unknown"), std::nullopt);
    EXPECT_TRUE(Statics::has("Test.level"));
    EXPECT_FALSE(Statics::has("Test.unknown"));
    const auto names = Statics::names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Test.reward"), names.end());
}

struct SetCase {
    const char* name;
    const char* value;
    bool accepted;
    // Null where there is no variable to read back.
    const char* readBack;
};

// The whole text must parse and fit the type: "10x" and a number beyond a 32-bit int are refused,
// not cut or clamped, and the old value stays. Empty text is valid for a string alone. A bool
// takes "1" but reads back as "true".
const SetCase kSetCases[] = {
    {"Test.level", "10", true, "10"},      {"Test.level", "-3", true, "-3"},
    {"Test.level", "ten", false, "1"},     {"Test.level", "10x", false, "1"},
    {"Test.level", "", false, "1"},        {"Test.level", "99999999999", false, "1"},
    {"Test.volume", "0.25", true, "0.25"}, {"Test.volume", "loud", false, "0.5"},
    {"Test.volume", "", false, "0.5"},     {"Test.removeAds", "true", true, "true"},
    {"Test.removeAds", "1", true, "true"}, {"Test.removeAds", "yes", false, "false"},
    {"Test.reward", "", true, ""},         {"Test.unknown", "1", false, nullptr},
};

TEST_F(StaticsTest, SetsOnlyValuesThatParse) {
    for (const SetCase& c : kSetCases) {
        SCOPED_TRACE(std::string(c.name) + " = '" + c.value + "'");
        bindDefaults();  // every row starts from the defaults
        EXPECT_EQ(Statics::set(c.name, c.value), c.accepted);
        if (c.readBack) {
            EXPECT_EQ(Statics::get(c.name), c.readBack);
        }
    }
}

}  // namespace
