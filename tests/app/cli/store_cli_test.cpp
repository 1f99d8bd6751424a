// The executable and its preferences store: a second run on a data folder in use, and a
// stored key that is not UTF-8 in a state dump.

#include "engine/prefs/prefs.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using testsupport::runGame;

class StoreCliTest : public ::testing::Test {
protected:
    std::string run(const std::string& script) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        return "--headless --data-dir " + dir.string() + " --scene " + std::string(TRUCK_TEST_FIXTURES) +
               "/app/demo_scene.json --scenario " + file.string();
    }

    testsupport::TempDir dir{"store"};
};

TEST_F(StoreCliTest, ASecondRunOnAFolderInUseSaysSoOnceAndWritesNothing) {
    auto running = eng::PreferencesStore::open(dir.path(), {.fresh = false, .log = {}});
    running->setInt("Coin", 1500);

    const auto second = runGame(run("expect-pref Coin 1500\nset-pref Coin 3000\nexpect-pref Coin 3000\n"));
    EXPECT_EQ(second.exitCode, 0) << second.output;
    const std::string needle = "in use by process " + std::to_string(getpid());
    const auto at = second.output.find(needle);
    ASSERT_NE(at, std::string::npos) << second.output;
    EXPECT_EQ(second.output.find(needle, at + 1), std::string::npos) << "said more than once:\n"
                                                                     << second.output;
    running.reset();

    auto afterwards = eng::PreferencesStore::open(dir.path(), {.fresh = false, .log = {}});
    EXPECT_EQ(afterwards->getInt("Coin"), 1500) << "the second run overwrote the first";
}

// A byte that is not UTF-8 is dumped as \xNN and a backslash as two, so the key holding the
// byte 0xff and the key holding the four characters \xff stay two keys in the dump.
TEST_F(StoreCliTest, DumpWritesKeysThatAreNotUtf8) {
    {
        auto store = eng::PreferencesStore::open(dir.path(), {.fresh = false, .log = {}});
        store->setInt("lev\xff"
                      "els",
                      3);
        store->setInt("lev\\xffels", 4);
    }
    const fs::path out = dir / "state.json";
    const auto r = runGame(run("set-pref Coin 25\ndump " + out.string() + "\n"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(out);
    const auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["preferences"]["lev\\xffels"], 3) << state["preferences"].dump();
    EXPECT_EQ(state["preferences"]["lev\\\\xffels"], 4) << state["preferences"].dump();
    EXPECT_EQ(state["preferences"]["Coin"], 25);
}

}  // namespace
