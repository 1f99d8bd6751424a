// The player's controls kept in the preferences file: a rebind is stored in one go, comes
// back in the next run (of the executable too), and a damaged table gives the defaults with
// one line saying so.

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/input_bindings_table.h"
#include "engine/prefs/prefs.h"
#include "game/game_components.h"
#include "game/state/controls_store.h"
#include "platform/platform_components.h"
#include "support/run_game.h"
#include "support/status_assertions.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eng::InputActions;
using eng::KeyCode;
using eng::PadButton;
using eng::PadControl;

const std::string kPad = "030000005e0400008e02000010010000";

class ControlsStoreTest : public ::testing::Test {
protected:
    void TearDown() override { InputActions::resetToDefaults(); }
    fs::path prefsFile() const { return dir / eng::PreferencesStore::kFileName; }
    /// Runs SQL on the preferences file from outside the game, as damage would.
    void sql(const std::string& text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(prefsFile().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    /// What a start of the game does for the controls: opens the preferences in the data
    /// folder, declares every action and applies the stored bindings.
    std::unique_ptr<eng::PreferencesStore> start() const {
        auto store = eng::PreferencesStore::open(dir.path());
        registerPlatformComponents();
        registerGameComponents();
        if (store->persistent()) loadControls(store->file());
        return store;
    }

    testsupport::TempDir dir{"controls"};
};

TEST_F(ControlsStoreTest, ARebindIsStoredAndComesBackInTheNextRun) {
    {
        const auto run = start();
        InputActions::bindKeys("Gas", {KeyCode::I});
        InputActions::bindPad("Horn", kPad, PadControl::button(PadButton::Y));
        const eng::Status saved = saveControls(run->file());
        ASSERT_TRUE(saved.ok()) << saved.error();
    }
    InputActions::resetToDefaults();  // what a new process starts with
    const auto next = start();
    EXPECT_EQ(InputActions::keys("Gas"), std::vector<int>{KeyCode::I});
    EXPECT_EQ(InputActions::pad("Horn", kPad), PadControl::button(PadButton::Y));
    EXPECT_EQ(InputActions::pad("Horn", "another pad"), PadControl::button(PadButton::A));
    EXPECT_EQ(InputActions::keys("Brake"), InputActions::defaults("Brake").keys)
        << "only what was rebound is kept";
    EXPECT_EQ(next->getInt("Coin"), 0) << "the game's own keys are untouched";
    EXPECT_TRUE(next->all().empty());
}

// A rebind is copied from the write-ahead log into the file as soon as it is saved, as the
// game's keys are: damage to the log later cannot take it back.
TEST_F(ControlsStoreTest, ASavedRebindIsInTheFileItself) {
    const auto run = start();
    InputActions::bindKeys("Gas", {KeyCode::I});
    const eng::Status saved = saveControls(run->file());
    ASSERT_TRUE(saved.ok()) << saved.error();
    const fs::path alone = dir / "alone.sqlite3";
    fs::copy_file(prefsFile(), alone);
    const auto rows = eng::readInputBindings(alone);
    ASSERT_TRUE(rows.ok()) << rows.error();
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].action, "Gas");
}

TEST_F(ControlsStoreTest, ADamagedTableGivesTheDefaultsWithOneLine) {
    start();
    const std::string cases[] = {
        "INSERT INTO input_bindings VALUES ('keyboard', 'Gas', 'up arrow');",
        "INSERT INTO input_bindings VALUES ('" + kPad + "', 'Gas', 'Trigger+');",
        "DROP TABLE input_bindings; CREATE TABLE input_bindings(device, action, binding);"
        "INSERT INTO input_bindings VALUES ('keyboard', 'Gas', 73);",
    };
    for (const std::string& damage : cases) {
        SCOPED_TRACE(damage);
        ASSERT_TRUE(
            testsupport::succeeded(eng::writeInputBindings(prefsFile(), {{"keyboard", "Brake", "105"}})));
        sql(damage);
        auto log = std::make_shared<eng::MemoryLogSink>();
        eng::Log::addSink(log);
        InputActions::resetToDefaults();
        {
            const auto run = start();
            EXPECT_EQ(InputActions::keys("Brake"), InputActions::defaults("Brake").keys);
            EXPECT_EQ(InputActions::keys("Gas"), InputActions::defaults("Gas").keys);
        }
        eng::Log::removeSink(log);
        int lines = 0;
        for (const std::string& line : log->lines())
            if (line.find("input bindings are damaged") != std::string::npos) {
                ++lines;
                EXPECT_NE(line.find(prefsFile().string()), std::string::npos) << line;
            }
        EXPECT_EQ(lines, 1);
    }
}

/// Starts the game's controls once, with the log collected; returns the lines saying that
/// the bindings are damaged.
std::vector<std::string> damageLines(const std::function<void()>& run) {
    auto log = std::make_shared<eng::MemoryLogSink>();
    eng::Log::addSink(log);
    InputActions::resetToDefaults();
    run();
    eng::Log::removeSink(log);
    std::vector<std::string> lines;
    for (const std::string& line : log->lines())
        if (line.find("input bindings are damaged") != std::string::npos) lines.push_back(line);
    return lines;
}

// A changed byte in a stored row is damage, not a rebinding: the horn must not quietly move
// to another key, nor "276 97" read as two other keys.
TEST_F(ControlsStoreTest, AChangedBindingRowIsReportedNotApplied) {
    start();
    const std::string cases[] = {
        "UPDATE input_bindings SET binding = '276 98' WHERE action = 'Horn';",
        "UPDATE input_bindings SET binding = '106' WHERE action = 'Horn';",
        "UPDATE input_bindings SET binding = '276' || char(9) || '97' WHERE action = 'Horn';",
        "UPDATE input_bindings SET binding = '276' || char(11) || '97' WHERE action = 'Horn';",
        "UPDATE input_bindings SET binding = '276 97 ' WHERE action = 'Horn';",
        "UPDATE input_bindings SET action = 'Gas' WHERE action = 'Horn';",
        "DELETE FROM input_bindings WHERE action = 'Brake';",
        "UPDATE input_bindings_checksum SET crc = crc + 1;",
    };
    for (const std::string& damage : cases) {
        SCOPED_TRACE(damage);
        ASSERT_TRUE(testsupport::succeeded(eng::writeInputBindings(
            prefsFile(), {{"keyboard", "Horn", "276 97"}, {"keyboard", "Brake", "105"}})));
        sql(damage);
        const auto lines = damageLines([&] {
            const auto run = start();
            EXPECT_EQ(InputActions::keys("Horn"), InputActions::defaults("Horn").keys);
            EXPECT_EQ(InputActions::keys("Gas"), InputActions::defaults("Gas").keys);
            EXPECT_EQ(InputActions::keys("Brake"), InputActions::defaults("Brake").keys);
        });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(prefsFile().string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("checksum"), std::string::npos) << lines[0];
    }
}

// The key list is read exactly as it is written: decimal numbers with one space between.
// Anything else is damage even where the checksum matches it.
TEST_F(ControlsStoreTest, AKeyListIsParsedStrictly) {
    start();
    const std::string cases[] = {"276\t97", "276\v97", "276 97 ", " 276 97", "276  97",    "+276",
                                 "276,97",  "0276",    "0",       "276 ",    "99999999999"};
    for (const std::string& keys : cases) {
        SCOPED_TRACE(keys);
        ASSERT_TRUE(
            testsupport::succeeded(eng::writeInputBindings(prefsFile(), {{"keyboard", "Horn", keys}})));
        const auto lines = damageLines([&] {
            const auto run = start();
            EXPECT_EQ(InputActions::keys("Horn"), InputActions::defaults("Horn").keys);
        });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("keys '" + keys + "' for Horn"), std::string::npos) << lines[0];
    }
    ASSERT_TRUE(
        testsupport::succeeded(eng::writeInputBindings(prefsFile(), {{"keyboard", "Horn", "276 97"}})));
    EXPECT_TRUE(damageLines([&] {
                    const auto run = start();
                    EXPECT_EQ(InputActions::keys("Horn"), (std::vector<int>{276, 97}));
                }).empty());
}

// Bindings saved before they had a checksum still apply, and from then on are checked.
TEST_F(ControlsStoreTest, BindingsWithoutAChecksumAreKeptAndGetOne) {
    start();
    ASSERT_TRUE(
        testsupport::succeeded(eng::writeInputBindings(prefsFile(), {{"keyboard", "Horn", "276 97"}})));
    sql("DROP TABLE input_bindings_checksum;");
    EXPECT_TRUE(damageLines([&] {
                    const auto run = start();
                    EXPECT_EQ(InputActions::keys("Horn"), (std::vector<int>{276, 97}));
                }).empty());
    sql("UPDATE input_bindings SET binding = '276 98';");
    EXPECT_EQ(damageLines([&] { const auto run = start(); }).size(), 1u);
    EXPECT_EQ(InputActions::keys("Horn"), InputActions::defaults("Horn").keys);
}

// The executable reads the table when it starts, and says on the console when it is damaged.
TEST_F(ControlsStoreTest, TheExecutableSaysOnceThatDamagedControlsWereReset) {
    start();  // the store exists before anything is written beside its keys
    ASSERT_TRUE(
        testsupport::succeeded(eng::writeInputBindings(prefsFile(), {{"keyboard", "Gas", "not keys"}})));
    const auto r = testsupport::runGame("--headless --frames 1 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output,
              prefsFile().string() +
                  ": the input bindings are damaged (keys 'not keys' for Gas); using the default controls\n");
}

}  // namespace
