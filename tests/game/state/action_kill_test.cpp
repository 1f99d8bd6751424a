// A process that completes levels and buys trucks is killed at random moments, a few
// hundred times; after each kill the store must open cleanly and hold the state after a
// whole number of actions: every completion and every purchase is either whole or absent.
//
// The moments come from a seeded generator (the seed is printed; set TRUCK_KILL_SEED to
// replay one), spread over the time the whole script takes on this machine.

#include "engine/prefs/prefs.h"
#include "game/state/level_completion.h"
#include "game/state/pref_keys.h"
#include "game/state/truck_purchase.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

struct Action {
    enum class Kind { Complete, Buy } kind;
    int first;                  // mode, or price
    int second;                 // level, unused for a purchase
    const char* key = nullptr;  // ownership key of a purchase
};

// Completions across both modes, with each truck bought as soon as it is affordable.
std::vector<Action> career() {
    struct Truck {
        int price;
        const char* key;
    };
    const Truck trucks[] = {{4000, PrefKeys::Truck1}, {6000, PrefKeys::Truck2}, {25000, PrefKeys::Truck3}};
    std::vector<Action> actions;
    int coins = 0;
    size_t nextTruck = 0;
    for (int i = 0; i < 40; ++i) {
        actions.push_back({Action::Kind::Complete, 1 + i % 2, 1 + (i / 2) % 12});
        coins += 1500;
        if (nextTruck < std::size(trucks) && coins >= trucks[nextTruck].price) {
            actions.push_back({Action::Kind::Buy, trucks[nextTruck].price, 0, trucks[nextTruck].key});
            coins -= trucks[nextTruck].price;
            ++nextTruck;
        }
    }
    return actions;
}

void perform(const Action& action) {
    if (action.kind == Action::Kind::Complete)
        LevelCompletion::record(action.first, action.second);
    else
        TruckPurchase::buy(action.first, action.key);
}

// The store after each whole number of actions, from a model run in memory.
std::vector<Values> wholeStates(const std::vector<Action>& actions) {
    auto model = eng::PreferencesStore::openInMemory();
    eng::PreferencesStore::setCurrent(model.get());
    std::vector<Values> states{model->all()};
    for (const Action& action : actions) {
        perform(action);
        states.push_back(model->all());
    }
    eng::PreferencesStore::setCurrent(nullptr);
    return states;
}

// In memory where the system offers it: a killed process loses nothing that reached the
// kernel, so syncing to a disk would only make each of the few hundred runs slower.
fs::path inMemoryFolder() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::path();
}

struct TempDir : testsupport::TempDir {
    TempDir() : testsupport::TempDir("kill-test", inMemoryFolder()) {}
};

// Starts a child that opens the store in `dir`, says it is ready, and plays the actions.
pid_t startCareer(const fs::path& dir, const std::vector<Action>& actions) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        auto store = eng::PreferencesStore::open(dir, {.fresh = false, .log = {}});
        eng::PreferencesStore::setCurrent(store.get());
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        for (const Action& action : actions) perform(action);
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (!started) throw std::runtime_error("the child did not start");
    return child;
}

int waitFor(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

std::uint32_t seed() {
    if (const char* given = std::getenv("TRUCK_KILL_SEED"))
        return static_cast<std::uint32_t>(std::stoul(given));
    return std::random_device{}();
}

TEST(ActionKill, EveryActionIsWholeOrAbsentAfterAKillAtAnyMoment) {
    const std::vector<Action> actions = career();
    const std::vector<Values> states = wholeStates(actions);

    // How long the whole script takes here, so the kills fall across all of it. Measured again
    // now and then: on a loaded machine the child runs slower than when it was first timed.
    const auto timeScript = [&] {
        TempDir dir;
        const pid_t child = startCareer(dir.path(), actions);
        const auto start = std::chrono::steady_clock::now();
        const int status = waitFor(child);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(eng::PreferencesStore::open(dir.path(), {.fresh = false, .log = {}})->all(), states.back());
        return std::chrono::duration_cast<std::chrono::nanoseconds>(took);
    };
    std::chrono::nanoseconds scriptTime = timeScript();
    if (HasFailure()) return;

    const std::uint32_t runSeed = seed();
    std::mt19937 random(runSeed);
    constexpr int kKills = 300;
    // Kills that all came before the first or after the last action would prove nothing, so
    // the loop goes on (up to ten times as long) until enough of them fell inside the script.
    constexpr int kMidScript = kKills / 10;
    int halfApplied = 0;
    int midScript = 0;
    int kill = 0;
    for (; kill < 10 * kKills && (kill < kKills || midScript < kMidScript); ++kill) {
        if (kill > 0 && kill % 50 == 0) scriptTime = timeScript();
        std::uniform_int_distribution<long long> moment(0, scriptTime.count());
        TempDir dir;
        const pid_t child = startCareer(dir.path(), actions);
        std::this_thread::sleep_for(std::chrono::nanoseconds(moment(random)));
        ::kill(child, SIGKILL);
        waitFor(child);

        std::vector<std::string> messages;
        auto store = eng::PreferencesStore::open(
            dir.path(), {.fresh = false, .log = [&](const std::string& m) { messages.push_back(m); }});
        EXPECT_TRUE(messages.empty()) << "kill " << kill << ": " << messages.front();
        const Values found = store->all();
        const auto whole = std::find(states.begin(), states.end(), found);
        if (whole == states.end()) {
            ++halfApplied;
            ADD_FAILURE() << "kill " << kill << " (seed " << runSeed << ") left a half-applied action: Coin "
                          << store->getInt(PrefKeys::Coin) << ", levels " << store->getInt(PrefKeys::Levels)
                          << ", levels1 " << store->getInt(PrefKeys::Levels1);
        } else if (whole != states.begin() && whole != states.end() - 1) {
            ++midScript;
        }
    }
    std::printf("kills tried: %d, of them mid-script: %d, actions found half-applied: %d (seed %u)\n", kill,
                midScript, halfApplied, runSeed);
    RecordProperty("kills", kill);
    RecordProperty("midScript", midScript);
    RecordProperty("halfApplied", halfApplied);
    EXPECT_EQ(halfApplied, 0);
    EXPECT_GE(midScript, kMidScript);
}

}  // namespace
