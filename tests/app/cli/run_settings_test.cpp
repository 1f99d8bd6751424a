// Settings a run starts with outside the script language: the network reachability from the
// command line or the environment, and the listing of stored analytics events.

#include "app/cli/event_listing.h"
#include "app/cli/network_setting.h"
#include "platform/analytics/analytics_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

namespace {

using eng::NetworkReachability;

// One row of the table test below: two inputs and what must come of them. An empty error marks a
// row that must succeed, because the test works out the expected ok() from it, so a failing row
// has to carry its full message.
struct NetworkCase {
    const char* name;
    const char* flag;
    // Null and an empty string are separate inputs here; the rows expect both to mean that nothing
    // was chosen.
    const char* environment;
    std::optional<NetworkReachability> expected;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failure would show the struct as raw bytes.
void PrintTo(const NetworkCase& c, std::ostream* os) { *os << c.name; }

class ChosenReachability : public ::testing::TestWithParam<NetworkCase> {};

TEST_P(ChosenReachability, FlagBeforeEnvironmentAndBadWordsNamed) {
    const auto chosen = app::chosenReachability(GetParam().flag, GetParam().environment);
    EXPECT_EQ(chosen.ok(), std::string(GetParam().error).empty());
    // A failed choice falls back to nullopt, the same value as no choice at all, so only ok() and
    // the error text tell a bad word from an absent one.
    EXPECT_EQ(chosen.valueOr(std::nullopt), GetParam().expected);
    EXPECT_EQ(chosen.error(), GetParam().error);
}

// Row names become part of the test names, so they must be unique and free of spaces. FlagWins
// gives two valid but different words, so taking the environment's would show as NotReachable.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChosenReachability,
    ::testing::Values(
        NetworkCase{"Nothing", "", nullptr, std::nullopt, ""},
        NetworkCase{"EmptyEnvironment", "", "", std::nullopt, ""},
        NetworkCase{"Flag", "none", nullptr, NetworkReachability::NotReachable, ""},
        NetworkCase{"Environment", "", "carrier", NetworkReachability::ReachableViaCarrierDataNetwork, ""},
        NetworkCase{"FlagWins", "lan", "none", NetworkReachability::ReachableViaLocalAreaNetwork, ""},
        NetworkCase{"BadFlag", "offline", nullptr, std::nullopt,
                    "--network: unknown network 'offline' (none, carrier or lan)"},
        NetworkCase{"BadEnvironment", "", "wifi", std::nullopt,
                    "TRUCK_NETWORK: unknown network 'wifi' (none, carrier or lan)"}),
    [](const auto& p) { return std::string(p.param.name); });

namespace fs = std::filesystem;

// The process id keeps test processes running side by side apart, but within one process the path
// is the same each time, so two of these must not be alive together.
struct DataDir {
    fs::path path = fs::temp_directory_path() / ("truck-events-" + std::to_string(::getpid()));
    // Clears leftovers and does not create the folder; the test of a folder without a store relies
    // on that.
    DataDir() { fs::remove_all(path); }
    ~DataDir() { fs::remove_all(path); }
};

TEST(EventListing, ListsTheStoredEventsOldestFirst) {
    DataDir dir;
    {
        // The inner block drops this handle before the listing reads the folder.
        auto store = AnalyticsSdk::AnalyticsStore::open(dir.path);
        store->addEvent("GameplayLevel_1Started", "RacingMode1_started", "Started");
        store->addEvent("GameplayLevel_1Failed", "RacingMode1_Failed", "Failed");
    }
    std::ostringstream out;
    EXPECT_EQ(app::listStoredEvents(dir.path, out), 0);
    const std::string text = out.str();
    const auto first = text.find("  GameplayLevel_1Started  RacingMode1_started=Started\n");
    const auto second = text.find("  GameplayLevel_1Failed  RacingMode1_Failed=Failed\n");
    // Both positions must be found before they are compared: npos is the largest size_t, so a
    // missing second event would pass the order check.
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_NE(text.find("2 events in "), std::string::npos) << text;
}

TEST(EventListing, ADirectoryWithoutAStoreSaysSoAndCreatesNothing) {
    DataDir dir;
    std::ostringstream out;
    EXPECT_EQ(app::listStoredEvents(dir.path, out), 0);
    EXPECT_EQ(out.str(), "no analytics events stored in " + dir.path.string() + "\n");
    EXPECT_FALSE(fs::exists(dir.path));
}

}  // namespace

#include "support/run_game.h"

namespace {

/// A run through the executable with its reachability chosen on the command line or in the
/// environment, and whether the menu's banner request passed the facade's gate ("2A").
struct OfflineCase {
    const char* name;
    const char* arguments;
    // A command prefix for the run, not a bare value, and it ends with a space.
    const char* environment;
    int exitCode;
    // Not looked at in rows that expect a non-zero exit code.
    bool bannerRequested;
};

void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.name; }

class NetworkChoiceRuns : public ::testing::TestWithParam<OfflineCase> {};

TEST_P(NetworkChoiceRuns, ReachTheFacadesGate) {
    DataDir dir;
    const auto run = testsupport::runGame("--headless --verbose --frames 30 --data-dir '" +
                                              dir.path.string() + "' " + GetParam().arguments,
                                          GetParam().environment);
    ASSERT_EQ(run.exitCode, GetParam().exitCode) << run.output;
    if (GetParam().exitCode != 0) return;
    // The newlines on both sides make 2A count only as a whole line, not as part of other output.
    EXPECT_EQ(run.output.find("\n2A\n") != std::string::npos, GetParam().bannerRequested) << run.output;
}

// Default unsets the variable so that the caller's own setting cannot change the result. In
// FlagBeatsEnvironment the environment's none would hold the request back, so a banner request
// shows that the flag was used.
INSTANTIATE_TEST_SUITE_P(
    Runs, NetworkChoiceRuns,
    ::testing::Values(OfflineCase{"Default", "", "env -u TRUCK_NETWORK ", 0, true},
                      OfflineCase{"FlagNone", "--network none", "", 0, false},
                      OfflineCase{"EnvironmentNone", "", "env TRUCK_NETWORK=none ", 0, false},
                      OfflineCase{"FlagBeatsEnvironment", "--network carrier", "env TRUCK_NETWORK=none ", 0,
                                  true},
                      OfflineCase{"BadFlag", "--network offline", "", 2, false},
                      OfflineCase{"BadEnvironment", "", "env TRUCK_NETWORK=wifi ", 1, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(EventListing, TheCommandLineListsTheStoredEvents) {
    DataDir dir;
    // The returned handle is a temporary that ends with this statement, before the executable
    // starts on the same folder.
    AnalyticsSdk::AnalyticsStore::open(dir.path)->addEvent("GameplayLevel_7Complete", "RacingMode7_Complete",
                                                           "Completed");
    const auto run = testsupport::runGame("--events --data-dir '" + dir.path.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("  GameplayLevel_7Complete  RacingMode7_Complete=Completed\n"),
              std::string::npos)
        << run.output;
}

}  // namespace
