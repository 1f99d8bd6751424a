// Byte damage to a store file, one random byte at a time among those that carry data (the
// non-zero ones): every change is either noticed when the store opens (reported, moved aside)
// or leaves every value as it was. None may change a value silently.
//
// The damage comes in rounds, each from a generator of its own seed: by default kRounds rounds
// from kFirstSeed on, the same on every run. TRUCK_DAMAGE_SEED=N runs the one round of seed N
// (a failure names the seed of its round), and TRUCK_DAMAGE_ROUNDS=K runs K rounds from that
// seed or the default one, for a longer search.

#include "engine/prefs/prefs.h"

#include "prefs_test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

namespace {

using eng::PreferencesStore;
using namespace prefs_test;
using Values = std::map<std::string, int>;

const Values kPlanted = {{"Coin", 1500}, {"Truck1", 1},  {"Truck2", 0},    {"control", 1},
                         {"levels", 10}, {"levels1", 3}, {"RemoveAds", 0}, {"level", 7}};

/// Seed of the first round when none is given; round r uses kFirstSeed + r.
constexpr std::uint32_t kFirstSeed = 20240611;
/// Rounds when no seed is given: a few thousand damaged stores in a few seconds, also in the
/// sanitizer build.
constexpr int kRounds = 4;
/// Damaged stores tried per round.
constexpr int kTries = 400;

/// A whole number from the environment variable `name`, or empty when it is not set.
std::optional<unsigned long> fromEnvironment(const char* name) {
    const char* given = std::getenv(name);
    if (given == nullptr) return std::nullopt;
    return std::stoul(given);
}

struct Tally {
    int detected = 0;
    int harmless = 0;
    int silent = 0;
};

/// One round of kTries damaged copies of the store file `bytes`, made from `seed`.
Tally damageRound(const fs::path& dir, const std::string& bytes, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::size_t> used;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != 0) used.push_back(i);
    std::uniform_int_distribution<std::size_t> pick(0, used.size() - 1);
    std::uniform_int_distribution<int> mask(1, 255);
    Tally tally;
    for (int i = 0; i < kTries; ++i) {
        const fs::path data = dir / std::to_string(i);
        fs::create_directory(data);
        std::string damaged = bytes;
        const std::size_t at = used[pick(random)];
        damaged[at] = static_cast<char>(damaged[at] ^ mask(random));
        writeBytes(data / "prefs.sqlite3", damaged);

        Collected log;
        const Values found = PreferencesStore::open(data, log.options())->all();
        if (!log.lines.empty())
            ++tally.detected;
        else if (found == kPlanted)
            ++tally.harmless;
        else {
            ++tally.silent;
            ADD_FAILURE() << "byte " << at << " changed the values without a word";
        }
        fs::remove_all(data);
    }
    return tally;
}

TEST(PrefsByteDamage, IsNoticedOrHarmlessNeverASilentChange) {
    TempDir dir;
    const fs::path planted = dir.path() / "planted";
    {
        auto store = PreferencesStore::open(planted, {});
        for (const auto& [key, value] : kPlanted) store->setInt(key, value);
    }
    const std::string bytes = readBytes(planted / "prefs.sqlite3");
    ASSERT_FALSE(bytes.empty());

    const std::optional<unsigned long> givenSeed = fromEnvironment("TRUCK_DAMAGE_SEED");
    const std::uint32_t firstSeed = givenSeed ? static_cast<std::uint32_t>(*givenSeed) : kFirstSeed;
    const int rounds =
        static_cast<int>(fromEnvironment("TRUCK_DAMAGE_ROUNDS").value_or(givenSeed ? 1 : kRounds));
    Tally total;
    for (int round = 0; round < rounds; ++round) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(round);
        SCOPED_TRACE("damage round " + std::to_string(round + 1) + " of " + std::to_string(rounds) +
                     ", seed " + std::to_string(seed) + " (TRUCK_DAMAGE_SEED=" + std::to_string(seed) +
                     " runs this round alone)");
        const Tally t = damageRound(dir.path(), bytes, seed);
        total.detected += t.detected;
        total.harmless += t.harmless;
        total.silent += t.silent;
        EXPECT_EQ(t.silent, 0);
    }
    const int tried = rounds * kTries;
    std::printf("damaged stores tried: %d, detected: %d, harmless: %d, silent changes: %d (rounds: %d, "
                "first seed: %u)\n",
                tried, total.detected, total.harmless, total.silent, rounds, firstSeed);
    RecordProperty("tried", tried);
    RecordProperty("detected", total.detected);
}

}  // namespace
