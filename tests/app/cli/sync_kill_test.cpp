// The game killed at every call that syncs a file to disk, while it completes a level and
// buys a truck: after each kill the store opens cleanly and holds the state before the
// completion, after it, or after the purchase, never a part of one action. The kills are
// injected with strace at the n-th fdatasync or fsync of the game process, for every n
// until a run gets through.

#include "engine/prefs/prefs.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

// From 3000 coins: level 3 of mode 1 pays 1500 and opens level 4, then the truck at
// showroom position 2 costs 4000.
constexpr const char* kScript = R"(frames 2
touch Parking
frames 2
wait 5
touch DropPoint
wait 3.1
expect-pref Coin 4500
press GamePlay.Menu
frames 2
press MainMenu.MainMenuSelection play
frames 1
press MainMenu.CarNumberIncrease
frames 1
press MainMenu.BuyMethod
expect-pref Truck1 1
)";

const std::vector<Values> kWholeStates = {
    {{"Coin", 3000}},
    {{"Coin", 4500}, {"levels", 4}},
    {{"Coin", 500}, {"levels", 4}, {"Truck1", 1}},
};

// The keys of the two actions; "control", written at every level start, is left out.
Values actionKeys(const eng::PreferencesStore& store) {
    Values values;
    for (const char* key : {"Coin", "levels", "Truck1"})
        if (store.hasKey(key)) values[key] = store.getInt(key);
    return values;
}

class SyncKill : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("strace -qq -o /dev/null true > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "strace cannot trace processes here";
        std::ofstream(base / "script.txt") << kScript;
    }

    // One run killed at the n-th call of `syscall`; false when the run got through.
    bool killedRun(const std::string& syscall, int n, const fs::path& data) {
        eng::PreferencesStore::open(data, {.fresh = false, .log = {}})->setInt("Coin", 3000);
        // LeakSanitizer cannot work under a tracer; the sanitizer build checks leaks elsewhere.
        const std::string inject =
            "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -qq -o /dev/null -e trace=" + syscall +
            " -e inject=" + syscall + ":signal=SIGKILL:when=" + std::to_string(n) + " ";
        const auto run = testsupport::runGame("--headless --data-dir " + data.string() +
                                                  " --scene GamePlay --mode 1 --level 3 --scenario " +
                                                  (base / "script.txt").string(),
                                              inject);
        if (run.exitCode == 0) return false;
        // The shell between reports a process ended by SIGKILL as 128 + 9.
        constexpr int kKilledStatus = 128 + SIGKILL;
        EXPECT_EQ(run.exitCode, kKilledStatus) << "not killed, failed: " << run.output;
        return run.exitCode == kKilledStatus;
    }

    testsupport::TempDir base{"sync-kill"};
};

TEST_F(SyncKill, EveryActionIsWholeOrAbsentAfterAKillAtAnySync) {
    int kills = 0;
    int halfApplied = 0;
    for (const std::string syscall : {"fdatasync", "fsync"}) {
        for (int n = 1;; ++n) {
            const fs::path data = base / (syscall + std::to_string(n));
            const bool killed = killedRun(syscall, n, data);
            std::vector<std::string> messages;
            auto store = eng::PreferencesStore::open(
                data, {.fresh = false, .log = [&](const std::string& m) { messages.push_back(m); }});
            EXPECT_TRUE(messages.empty()) << syscall << " " << n << ": " << messages.front();
            const Values found = actionKeys(*store);
            if (std::find(kWholeStates.begin(), kWholeStates.end(), found) == kWholeStates.end()) {
                ++halfApplied;
                ADD_FAILURE() << "killed at " << syscall << " " << n << ": Coin " << store->getInt("Coin")
                              << ", levels " << store->getInt("levels") << ", Truck1 "
                              << store->getInt("Truck1");
            }
            if (!killed) {
                EXPECT_EQ(found, kWholeStates.back()) << "the run that got through";
                break;
            }
            ++kills;
            ASSERT_LT(n, 200) << "a run this short syncs far fewer times";
        }
    }
    std::printf("kills at sync calls: %d, actions found half-applied: %d\n", kills, halfApplied);
    EXPECT_GT(kills, 0);
}

}  // namespace
