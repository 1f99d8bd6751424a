/*
 * Checks how a clip name becomes a clip: which file is chosen, how its length is found, what is
 * cached and what is refused. A WAV file gives its length through its header, an OGG file through
 * a JSON sidecar or a default, and a sidecar wins over both. Failures come back as a result with
 * an error text that the tests search. Tests that rewrite a file under the same name must clear
 * the cache between loads.
 */
#include "engine/audio/audio.h"
#include "support/status_assertions.h"
#include "tests/engine/audio/sound_files.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using testing::wavBytes;

class AudioClipTest : public testing::SoundFolderTest {};

TEST_F(AudioClipTest, WavLengthComesFromHeader) {
    struct Case {
        const char* name;
        std::string bytes;
        double seconds;
    };
    // The length is the data size over the byte rate. For "stereo16" that is 176400 bytes at 44100
    // * 2 * 2 bytes a second, so 1.0 s; for "quarter" it is 48000 / 192000 = 0.25 s. "empty" is a
    // valid clip of length 0. "streamed" declares 0xffffffff bytes but holds 500, so it lasts 0.5
    // s.
    const Case cases[] = {
        {"mono8", wavBytes(1000, 1, 8, 2500), 2.5},
        {"stereo16", wavBytes(44100, 2, 16, 44100 * 4), 1.0},
        {"quarter", wavBytes(48000, 2, 16, 48000), 0.25},
        {"empty", wavBytes(8000, 1, 8, 0), 0.0},
        // A data size past the end of the file (cut short, or written as a stream) counts what is there.
        {"streamed", wavBytes(1000, 1, 8, 500, 0xffffffff), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(std::string(c.name) + ".wav", c.bytes);
        const auto load = AudioClips::get(c.name);
        ASSERT_TRUE(testsupport::succeeded(load));
        EXPECT_DOUBLE_EQ((*load)->lengthSeconds(), c.seconds);
        EXPECT_EQ((*load)->name(), c.name);
        EXPECT_EQ((*load)->path(), (dir / (std::string(c.name) + ".wav")).string());
    }
}

TEST_F(AudioClipTest, WavWithExtraChunkBeforeData) {
    std::string bytes = wavBytes(1000, 1, 8, 1500);
    // Insert an odd-sized "LIST" chunk (padded to even) between the format and data chunks.
    const std::string list =
        std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + std::string(1, '\0');
    // Offset 36 is where the data chunk begins: 12 bytes of RIFF header, 8 of chunk header and 16
    // of format. The chunk declares 3 bytes and the pad byte is not counted, so a reader that
    // forgets the padding looks for the data chunk one byte too early.
    bytes.insert(36, list);
    writeFile("tagged.wav", bytes);
    const auto load = AudioClips::get("tagged");
    ASSERT_TRUE(testsupport::succeeded(load));
    EXPECT_DOUBLE_EQ((*load)->lengthSeconds(), 1.5);
}

TEST_F(AudioClipTest, MalformedWavIsAFailedLoadNamingFileAndFault) {
    std::string noRate = wavBytes(1000, 1, 8, 100);
    // The byte rate follows the 20 bytes of headers, the format tag, the channel count and the
    // sample rate, so it fills bytes 28 to 31. It is the divisor of the length, so 0 must be
    // refused.
    noRate[28] = noRate[29] = noRate[30] = noRate[31] = '\0';  // byte rate
    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;
    };
    // The cuts follow the header layout: 36 bytes end just before the data chunk, and 28 bytes
    // leave 8 of the 16 format bytes. "nofmt" passes its length of 20 explicitly because the text
    // contains zero bytes, at which it would otherwise end.
    const Case cases[] = {
        {"text", "this is not audio at all", "not a RIFF/WAVE file"},
        {"tiny", "RIFF", "not a RIFF/WAVE file"},
        {"nofmt", std::string("RIFF\x04\0\0\0WAVEdata\x00\0\0\0", 20), "has no format chunk"},
        {"nodata", wavBytes(1000, 1, 8, 0).substr(0, 36), "has no data chunk"},
        {"shortfmt", wavBytes(1000, 1, 8, 0).substr(0, 28), "format chunk is cut short"},
        {"norate", noRate, "has a byte rate of 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(std::string(c.name) + ".wav", c.bytes);
        const auto load = AudioClips::get(c.name);
        EXPECT_FALSE(load.ok());
        // Each error must carry the clip name, the file name and the fault, so that a log line
        // alone is enough to find the file.
        EXPECT_NE(load.error().find(std::string("audio clip '") + c.name + "'"), std::string::npos)
            << load.error();
        EXPECT_NE(load.error().find(c.name + std::string(".wav")), std::string::npos) << load.error();
        EXPECT_NE(load.error().find(c.fault), std::string::npos) << load.error();
    }
}

TEST_F(AudioClipTest, OggUsesSidecarLengthElseDefault) {
    // The content is not real audio, which shows that the length is not read from the OGG file.
    writeFile("music.ogg", "OggS not decoded headless");
    writeFile("music.json", R"({"length": 12.5})");
    writeFile("tap.ogg", "OggS");
    const auto music = AudioClips::get("music");
    ASSERT_TRUE(testsupport::succeeded(music));
    EXPECT_DOUBLE_EQ((*music)->lengthSeconds(), 12.5);
    const auto tap = AudioClips::get("tap");
    ASSERT_TRUE(testsupport::succeeded(tap));
    EXPECT_DOUBLE_EQ((*tap)->lengthSeconds(), AudioClip::kDefaultLengthSeconds);
}

TEST_F(AudioClipTest, SidecarOverridesWavHeader) {
    writeClip("horn", 2.0);
    writeFile("horn.json", R"({"length": 0.75})");
    // The header says 2.0 s and the sidecar 0.75 s; the sidecar wins.
    EXPECT_DOUBLE_EQ(AudioClips::get("horn").value()->lengthSeconds(), 0.75);
}

TEST_F(AudioClipTest, BadSidecarIsAFailedLoad) {
    // In order: not JSON, not an object, a length of the wrong type, a negative length and no
    // length at all. A sidecar that is present but bad is an error; the default length applies
    // when there is none.
    for (const char* sidecar : {"not json", "[1]", R"({"length": "long"})", R"({"length": -1})", "{}"}) {
        SCOPED_TRACE(sidecar);
        // Each pass reuses the name "beep", so a clip cached by one pass would hide the failure of
        // the next.
        AudioClips::clearCache();
        writeFile("beep.ogg", "OggS");
        writeFile("beep.json", sidecar);
        const auto load = AudioClips::get("beep");
        EXPECT_FALSE(load.ok());
        EXPECT_NE(load.error().find("beep.json"), std::string::npos) << load.error();
    }
}

TEST_F(AudioClipTest, WavPreferredOverOgg) {
    writeClip("crash", 0.5);
    writeFile("crash.ogg", "OggS");
    // The WAV file lasts 0.5 s, so this length shows which of the two files was read.
    EXPECT_DOUBLE_EQ(AudioClips::get("crash").value()->lengthSeconds(), 0.5);
}

TEST_F(AudioClipTest, LoadedClipIsCachedFailedLoadIsNot) {
    // The failure must not be remembered: the same name loads below once the file exists.
    const auto missing = AudioClips::get("later");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("no later.wav or later.ogg in " + dir.string()), std::string::npos)
        << missing.error();

    writeClip("later", 1.0);
    const auto found = AudioClips::get("later");
    ASSERT_TRUE(testsupport::succeeded(found));
    // Once loaded it stays: the same clip even after the file changes.
    writeClip("later", 3.0);
    // Compares the pointers, so it must be the same clip object and not an equal one.
    EXPECT_EQ(AudioClips::get("later").value(), *found);
    AudioClips::clearCache();
    EXPECT_DOUBLE_EQ(AudioClips::get("later").value()->lengthSeconds(), 3.0);
}

TEST_F(AudioClipTest, NamesOutsideSoundsFolderAreRefused) {
    writeClip("ui/tap", 0.1);
    // A subfolder is allowed as long as the name stays inside the sounds folder.
    EXPECT_TRUE(testsupport::succeeded(AudioClips::get("ui/tap")));
    // An empty name, a climb at the start, a climb hidden behind a folder and an absolute path.
    // Each is refused for its name, not reported as a missing file.
    for (const char* name : {"", "../secret", "ui/../../secret", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        const auto load = AudioClips::get(name);
        EXPECT_FALSE(load.ok());
        EXPECT_NE(load.error().find("not a name inside the sounds folder"), std::string::npos)
            << load.error();
    }
}

// Clips are found through the content root like every other asset: pointing the game at
// another content folder (an installed game, --content) brings that folder's sounds, and a
// clip cached from the old folder is not handed out for the new one.
TEST_F(AudioClipTest, ClipsComeFromTheSoundsFolderOfTheContentRoot) {
    writeClip("horn", 1.0);
    ASSERT_TRUE(testsupport::succeeded(AudioClips::get("horn")));

    // Lies inside the test's own root, so TearDown removes it as well.
    const std::filesystem::path other = root / "installed";
    std::filesystem::create_directories(other / "sounds");
    // Written directly because writeFile writes into the first sounds folder. 2000 bytes at 1000 a
    // second last 2.0 s, against 1.0 s for the first horn.
    std::ofstream(other / "sounds" / "horn.wav", std::ios::binary) << wavBytes(1000, 1, 8, 2000);
    // The cache is not cleared here on purpose: the change of root alone must keep the old horn
    // from being returned.
    ContentRoot::set(other);
    EXPECT_EQ(AudioClips::directory(), (other / "sounds").string());
    const auto load = AudioClips::get("horn");
    ASSERT_TRUE(testsupport::succeeded(load));
    EXPECT_EQ((*load)->path(), (other / "sounds" / "horn.wav").string());
    EXPECT_DOUBLE_EQ((*load)->lengthSeconds(), 2.0);
}

}  // namespace
}  // namespace eng
