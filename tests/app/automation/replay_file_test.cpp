// The replay file: every record survives writing and reading, and a file that is not a
// replay, is of a newer format, was cut short or damaged is refused with its name and what is
// wrong, never read as a replay that would diverge.
#include "app/automation/replay_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using app::Replay;
using app::ReplayAction;
using eng::InputEvent;

/// A replay holding every kind of record once.
Replay everyRecord() {
    // Every value differs from what a lost record would leave behind, and several are awkward as
    // text, so a writer or reader that drops or shortens something breaks the equality checked by
    // the round-trip tests.
    Replay r;
    r.build = "1.2";
    r.binary = "aabbccddeeff0011";
    r.content = "00ff00ff00ff00ff";
    r.seed = 42;
    r.scene = "GamePlay";
    r.network = "carrier";
    r.adsAuto = true;
    r.maxFrameSeconds = 0.35;
    // The space in "double coins" makes a reader that stops at the first blank return only
    // "double"; the prefs below add a negative number.
    r.statics = {{"MainMenu.levelNo", "3"}, {"MyGlobalValues.rewardType", "double coins"}};
    r.prefs = {{"Coin", 1500}, {"levels", -2}};
    using K = InputEvent::Kind;
    app::ReplayFrame load;
    // This frame sets neither ticks nor a digest, so a frame that carries only input has to
    // survive too.
    load.input = {{K::KeyDown, 273}, {K::KeyUp, 27}, {K::ReleaseNextFrame, 32}};
    r.frames.push_back(load);
    app::ReplayFrame second;
    second.ticks = 16667;
    // Object paths contain spaces, and some actions have an empty path followed by an id, so
    // neither may shift the fields after it. Drive appears with id 1 and with id 0, which takes
    // the driver off.
    second.actions = {{ReplayAction::Kind::Click, "Canvas/Pause Panel/Resume"},
                      {ReplayAction::Kind::Slide, "Canvas/Settings/Volume", 0.125f},
                      {ReplayAction::Kind::HoldDown, "Canvas/Controls/Gas"},
                      {ReplayAction::Kind::HoldUp, "Canvas/Controls/Gas"},
                      {ReplayAction::Kind::AdClick, "", 0.0f, 2},
                      {ReplayAction::Kind::AdEnd, "skip"},
                      {ReplayAction::Kind::Drive, "", 0.0f, 1},
                      {ReplayAction::Kind::Drive, "", 0.0f, 0},
                      {ReplayAction::Kind::Touch, "FinishLine"}};
    // 0.1f, 0.3f and -0.3333333f have no short exact decimal form; the text needs enough digits to
    // give back the same float.
    second.input = {{K::PointerMove, 0, {10.5f, 700.25f}},
                    {K::PointerDown, 0, {11.0f, 3.0f}},
                    {K::PointerUp, 0, {0.1f, 0.3f}},
                    {K::ReleaseAll},
                    {K::PadButtonDown, 3, {}, "030000005e040000"},
                    {K::PadButtonUp, 3, {}, "030000005e040000"},
                    {K::PadAxisMove, 4, {}, "030000005e040000", -0.3333333f},
                    {K::PadRemoved, 0, {}, "030000005e040000"}};
    // The value needs all 64 bits: cut to 32 it would read back as 0x89abcdef.
    second.hash = app::ReplayHash{1, 0x0123456789abcdefull};
    r.frames.push_back(second);
    return r;
}

TEST(ReplayFileTest, EveryRecordReadsBackAsWritten) {
    const Replay written = everyRecord();
    const auto read = app::parseReplay(app::replayText(written), "x.replay");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, written);
    // The frames add up to 16667 ticks, far less than a second, so the result is 0 even though the
    // stored digest is labelled second 1.
    EXPECT_EQ(read->seconds(), 0);
}

TEST(ReplayFileTest, WrittenFileReadsBackAndLeavesNoPartBehind) {
    const testsupport::TempDir dir("replay-file");
    // The test never creates "runs", so writeReplay has to make the parent folder itself.
    const std::string file = (dir / "runs" / "a.replay").string();
    ASSERT_TRUE(app::writeReplay(everyRecord(), file));
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
    const auto read = app::readReplay(file);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, everyRecord());
}

/// The text with its first `from` replaced by `to`, the closing digest left as it was.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // ASSERT_NE needs a void function, so a missing `from` is recorded as a failure here and the
    // text goes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

/// A file of `body` after the format line; the records are read before the closing digest
/// is checked, so a wrong record is what the reader reports.
std::string withBody(const std::string& body) { return "truckgame replay 1\n" + body + "end 0 0\n"; }

TEST(ReplayFileTest, RefusesWhatIsNoSoundReplayNamingFileAndFault) {
    const std::string good = app::replayText(everyRecord());
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // Line numbers count the format line as 1: with "scene" on 2, "start" on 3 and "f 1" on 4, the
    // wrong record is on 5. Changing 16667 to 16668 still parses, so only the closing digest can
    // reveal it, while a wrong frame count has its own message.
    const Case cases[] = {
        {"another file", "{\"scene\": \"GamePlay\"}\n", "x.replay: not a replay file"},
        {"empty", "", "x.replay: not a replay file"},
        {"newer format", replaced(good, "truckgame replay 1", "truckgame replay 7"),
         "x.replay: replay format 7 (this build reads format 1)"},
        {"cut short", good.substr(0, good.size() / 2), "x.replay: cut short"},
        {"a byte changed", replaced(good, "f 16667", "f 16668"), "x.replay: damaged"},
        {"frame count", replaced(good, "end 2 ", "end 3 "),
         "x.replay: damaged: 2 frames where its end line says 3"},
        {"unknown record", withBody("scene GamePlay\nstart\nf 1\nzz 3\n"), "x.replay:5: unknown record 'zz'"},
        {"bad key code", withBody("scene GamePlay\nstart\nf 1\nk+ up\n"),
         "x.replay:5: 'up' is not a whole number"},
        {"record before a frame", withBody("scene GamePlay\nstart\nk+ 3\n"),
         "x.replay:4: 'k+' comes before the first frame"},
        {"unknown start record", withBody("scene GamePlay\nlevel 3\nstart\n"),
         "x.replay:3: unknown record 'level' before the start"},
        {"bad ad end", withBody("scene GamePlay\nstart\nf 1\nad-end later\n"), "x.replay:5: ad-end: 'later'"},
        {"bad digest", withBody("scene GamePlay\nstart\nf 1\nh 1 xyz\n"),
         "x.replay:5: 'xyz' is not a hexadecimal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = app::parseReplay(c.text, "x.replay");
        // A case that is accepted ends the whole test, since read.error() below needs a failed
        // result.
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().find(c.says), std::string::npos) << read.error();
    }
}

TEST(ReplayFileTest, MissingFileIsNamed) {
    const auto read = app::readReplay("/nonexistent/a.replay");
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find("/nonexistent/a.replay: cannot be read"), std::string::npos) << read.error();
}

TEST(ReplayFileTest, ContentDigestFollowsNamesAndBytes) {
    const testsupport::TempDir dir("replay-content");
    // Opening the stream truncates an existing file, and the temporary closes at the end of the
    // statement, so the bytes are written before the next digest is taken.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
    };
    write("scenes/a.json", "{}");
    write("levels/b.json", "[1]");
    const std::string first = app::contentDigest(dir.string());
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(app::contentDigest(dir.string()), first);
    // The new text has the same length, so a digest of names and sizes alone would miss it.
    write("levels/b.json", "[2]");
    const std::string changed = app::contentDigest(dir.string());
    EXPECT_NE(changed, first);
    std::filesystem::rename(dir / "levels/b.json", dir / "levels/c.json");
    // The comparison is with `changed`, not `first`, so that only the rename can account for the
    // difference.
    EXPECT_NE(app::contentDigest(dir.string()), changed);
    // A folder that does not exist gives an empty digest, which the check on `first` keeps
    // distinct from real content.
    EXPECT_EQ(app::contentDigest((dir / "none").string()), "");
}

}  // namespace
