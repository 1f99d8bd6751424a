// Byte damage to a store file, one random byte at a time among those that carry data (the
// non-zero ones; seeded, TRUCK_DAMAGE_SEED replays a run): every change is either noticed when the store
// opens (reported, moved aside) or leaves every value as it was. None may change a value silently.

#include "engine/prefs/prefs.h"

#include "prefs_test_util.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using eng::PreferencesStore;
using namespace prefs_test;
using Values = std::map<std::string, int>;

const Values kPlanted = {{"Coin", 1500}, {"Truck1", 1},  {"Truck2", 0},    {"control", 1},
                         {"levels", 10}, {"levels1", 3}, {"RemoveAds", 0}, {"level", 7}};

std::uint32_t seed() {
    if (const char* given = std::getenv("TRUCK_DAMAGE_SEED"))
        return static_cast<std::uint32_t>(std::stoul(given));
    return std::random_device{}();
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

    const std::uint32_t runSeed = seed();
    std::mt19937 random(runSeed);
    std::vector<std::size_t> used;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != 0) used.push_back(i);
    std::uniform_int_distribution<std::size_t> pick(0, used.size() - 1);
    std::uniform_int_distribution<int> mask(1, 255);
    constexpr int kTries = 400;
    int detected = 0;
    int harmless = 0;
    int silent = 0;
    for (int i = 0; i < kTries; ++i) {
        const fs::path data = dir.path() / std::to_string(i);
        fs::create_directory(data);
        std::string damaged = bytes;
        const std::size_t at = used[pick(random)];
        damaged[at] = static_cast<char>(damaged[at] ^ mask(random));
        writeBytes(data / "prefs.sqlite3", damaged);

        Collected log;
        const Values found = PreferencesStore::open(data, log.options())->all();
        if (!log.lines.empty())
            ++detected;
        else if (found == kPlanted)
            ++harmless;
        else {
            ++silent;
            ADD_FAILURE() << "byte " << at << " (seed " << runSeed << ") changed the values without a word";
        }
        fs::remove_all(data);
    }
    std::printf("damaged stores tried: %d, detected: %d, harmless: %d, silent changes: %d "
                "(seed %u)\n",
                kTries, detected, harmless, silent, runSeed);
    RecordProperty("tried", kTries);
    RecordProperty("detected", detected);
    EXPECT_EQ(silent, 0);
}

}  // namespace
