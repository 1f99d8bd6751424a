// The window's settings file: kept across runs, and a damaged one gives the defaults with
// one log line instead of a window of nonsense size.

#include "app/desktop/desktop_settings.h"
#include "engine/core/log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder and an in-memory log sink, so a test can check both the
// loaded settings and what was logged while loading. The sink is registered in the constructor
// body, once the members exist, and removed in the destructor body before they go. The settings
// file is not created here: a test that writes none runs the missing-file case.
class DesktopSettingsTest : public ::testing::Test {
protected:
    DesktopSettingsTest() { eng::Log::addSink(log); }
    ~DesktopSettingsTest() override { eng::Log::removeSink(log); }
    fs::path file() const { return app::desktopSettingsFile(dir.path()); }

    testsupport::TempDir dir{"desktop-settings"};
    std::shared_ptr<eng::MemoryLogSink> log = std::make_shared<eng::MemoryLogSink>();
};

TEST_F(DesktopSettingsTest, WhatIsSavedIsWhatTheNextRunLoads) {
    // Every field set here differs from its default (1280x720, false, true, true, Auto), so one
    // lost in saving or loading would come back as the default and fail below.
    app::DesktopSettings saved;
    saved.width = 1600;
    saved.height = 900;
    saved.fullScreen = true;
    saved.pauseInBackground = false;
    saved.hideTouchControls = false;
    saved.shadows = eng::ShadowSetting::Round;
    const eng::Status written = app::saveDesktopSettings(file(), saved);
    ASSERT_TRUE(written.ok()) << written.error();
    const app::DesktopSettings loaded = app::loadDesktopSettings(file());
    EXPECT_EQ(loaded.width, 1600);
    EXPECT_EQ(loaded.height, 900);
    EXPECT_TRUE(loaded.fullScreen);
    EXPECT_FALSE(loaded.pauseInBackground);
    EXPECT_FALSE(loaded.hideTouchControls);
    EXPECT_EQ(loaded.shadows, eng::ShadowSetting::Round);
    EXPECT_FALSE(fs::exists(file().string() + ".new")) << "no temporary file is left behind";
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(DesktopSettingsTest, NoFileGivesTheDefaultsQuietly) {
    const app::DesktopSettings s = app::loadDesktopSettings(file());
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
    EXPECT_FALSE(s.fullScreen);
    EXPECT_TRUE(s.pauseInBackground);
    EXPECT_TRUE(s.hideTouchControls);
    EXPECT_EQ(s.shadows, eng::ShadowSetting::Auto);
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(DesktopSettingsTest, ADamagedFileGivesTheDefaultsWithOneLineNamingIt) {
    const std::string cases[] = {
        "{\"width\": 1600, \"hei",  // cut off by a crash of an older writer
        "[1, 2, 3]",                // not an object
        "{\"width\": \"wide\"}",    // a field of the wrong type
        "{\"fullScreen\": 1}",
        "{\"shadows\": \"soft\"}",  // not one of the styles
        "{\"shadows\": true}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // The sink is shared by all the cases; without clearing, the second would count two lines.
        log->clear();
        // The temporary stream truncates the previous case's text and closes at the semicolon, so
        // the text is on disk before the load.
        std::ofstream(file()) << text;
        const app::DesktopSettings s = app::loadDesktopSettings(file());
        // The first case holds a readable width of 1600 before the cut, yet 1280 is expected:
        // nothing is kept from a damaged file.
        EXPECT_EQ(s.width, 1280);
        EXPECT_FALSE(s.fullScreen);
        // Must be an ASSERT, as the next line indexes the first entry.
        ASSERT_EQ(log->lines().size(), 1u);
        EXPECT_NE(log->lines()[0].find(file().string()), std::string::npos) << log->lines()[0];
    }
}

TEST_F(DesktopSettingsTest, ATinyStoredWindowIsRaisedToTheSmallestLayout) {
    // Well-formed numbers that are merely too small: each is raised to its own minimum.
    std::ofstream(file()) << "{\"width\": 10, \"height\": 0}";
    const app::DesktopSettings s = app::loadDesktopSettings(file());
    EXPECT_EQ(s.width, app::DesktopSettings::kMinWidth);
    EXPECT_EQ(s.height, app::DesktopSettings::kMinHeight);
}

}  // namespace
