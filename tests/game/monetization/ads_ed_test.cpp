// The ad configuration asset: found, missing or malformed, as the controllers and
// `AdsEd::Instance` see it.

#include "ads_world.h"

#include "game/monetization/ads_ed.h"

#include "engine/data/json_file.h"

namespace {

using namespace ads_testing;

/// A configuration folder and what the controllers end up with.
struct ConfigCase {
    const char* config;
    bool found;
    const char* logLine;  ///< the line that says why it was not used, or null
};

// Found by GoogleTest through the argument's namespace; failure messages then show the folder name
// instead of raw bytes.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.config; }

class AdsEdConfigurations : public ::testing::TestWithParam<ConfigCase> {};

// Start-up must reach the menu whether or not the asset loads. Without it, both controllers keep
// the ad units set in the scene, and each reports the reason once.
TEST_P(AdsEdConfigurations, AMissingOrMalformedAssetIsOneClearLineAndTheSceneValuesStay) {
    AdsWorld w(GetParam().config);
    w.start();
    EXPECT_EQ(w.engine.activeScene()->name, "MainMenu");
    EXPECT_EQ(w.primary().configuration() != nullptr, GetParam().found);
    // The log line is null for a folder that loads, so it may be read only inside this branch.
    if (!GetParam().found) {
        EXPECT_EQ(w.primary().bannerId1, "banner-1");
        EXPECT_EQ(w.secondary().interstitial, "placement-inter");
        EXPECT_FALSE(w.primary().enableTestAds);
        // One line per controller that loaded it.
        EXPECT_EQ(w.logCount(GetParam().logLine), 2) << w.logText();
    }
}

// The folder name is also the test name and the start of the path in the message. Text that is not
// JSON and JSON with a wrongly typed field both count as not found, so one bad field discards the
// whole asset.
INSTANTIATE_TEST_SUITE_P(
    Folders, AdsEdConfigurations,
    ::testing::Values(
        ConfigCase{"test", true, nullptr},
        ConfigCase{"none", false,
                   "Asset 'AdEditor' (AdsEd) couldn't be loaded: none/assets/AdEditor.json: no such file"},
        ConfigCase{
            "malformed", false,
            "Asset 'AdEditor' (AdsEd) couldn't be loaded: malformed/assets/AdEditor.json: malformed JSON: "
            "parse "
            "error at line 3, column 18: syntax error while parsing object key - unexpected ','; expected "
            "string literal"},
        ConfigCase{
            "wrong_type", false,
            "Asset 'AdEditor' (AdsEd) couldn't be loaded: wrong_type/assets/AdEditor.json: field `isTest`: "
            "expected true or false"}),
    [](const auto& p) { return std::string(p.param.config); });

TEST(AdsEdInstance, OnceFoundItIsReturnedWithoutLoadingAgain) {
    // The constructor alone sets the content root and empties the asset cache, so Instance can be
    // asked without loading a scene.
    AdsWorld w("real");
    AdsEd* first = AdsEd::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->interstitialLow, "cfg-inter-low");
    EXPECT_FALSE(first->isTest);
    // The same pointer, not just equal contents: callers share one object.
    EXPECT_EQ(AdsEd::Instance(), first);
    EXPECT_TRUE(eng::AssetLibrary::instance().isCached("AdsEd", "AdEditor"));
}

// A failed load is not remembered. Each call goes back to the file and logs its own line, so two
// calls give two attempts.
TEST(AdsEdInstance, WhileMissingEveryCallTriesAgainAndReturnsNothing) {
    AdsWorld w("none");
    EXPECT_EQ(AdsEd::Instance(), nullptr);
    EXPECT_EQ(AdsEd::Instance(), nullptr);
    int attempts = 0;
    // Searching backwards from position 0 can match only at the start of a line. The reason that
    // follows the prefix is left out of the comparison.
    for (const auto& line : w.log->lines())
        if (line.rfind("Asset 'AdEditor' (AdsEd) couldn't be loaded", 0) == 0) ++attempts;
    EXPECT_EQ(attempts, 2);
}

// The text is passed in directly, so no engine or file is needed; the path serves to name the
// source in errors. Absent fields are accepted, unlike the unknown ones rejected below.
TEST(AdsEdFields, TheFilesTextFillsTheFieldsAndAbsentOnesStayEmpty) {
    const auto asset = AdsEd::fromText(R"({"bannerHigh": "b-1", "unityID": "g-1", "isTest": true})",
                                       "content/assets/AdEditor.json");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->bannerHigh, "b-1");
    EXPECT_EQ(asset->unityID, "g-1");
    EXPECT_TRUE(asset->isTest);
    EXPECT_EQ(asset->bannerMid, "");
    EXPECT_EQ(asset->unityBanner, "");
}

/// A configuration text that cannot be used, and the error it raises.
struct BadConfig {
    const char* name;
    const char* text;
    const char* message;
};

void PrintTo(const BadConfig& c, std::ostream* os) { *os << c.name; }

class AdsEdErrors : public ::testing::TestWithParam<BadConfig> {};

// Compares the whole message, so a change in the JSON parser's wording fails the syntax case too.
// An exception of another type is not caught here and also fails the test.
TEST_P(AdsEdErrors, NameTheFileAndTheField) {
    try {
        AdsEd::fromText(GetParam().text, "content/assets/AdEditor.json");
        FAIL() << "accepted";
    } catch (const eng::LoadError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Values are not converted: a number is refused for an ad unit, and "yes" for the switch.
// "AdEditor" in quotes is valid JSON, so it passes the parser and is stopped by the check for an
// object. The truncated text is 15 characters long, counting its final space, so the error is at
// column 16, just past the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsEdErrors,
    ::testing::Values(BadConfig{"UnknownField", R"({"bannerHihg": "x"})",
                                "content/assets/AdEditor.json: field `bannerHihg`: unknown field"},
                      BadConfig{"NumberForAUnit", R"({"rewarded": 3})",
                                "content/assets/AdEditor.json: field `rewarded`: expected a string"},
                      BadConfig{"TextForTheSwitch", R"({"isTest": "yes"})",
                                "content/assets/AdEditor.json: field `isTest`: expected true or false"},
                      BadConfig{"NotAnObject", R"("AdEditor")",
                                "content/assets/AdEditor.json: expected an object of ad identifiers"},
                      BadConfig{"Truncated", R"({"bannerHigh": )",
                                "content/assets/AdEditor.json: malformed JSON: parse error at line 1, column "
                                "16: syntax error while "
                                "parsing value - unexpected end of input; expected '[', '{', or a literal"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
