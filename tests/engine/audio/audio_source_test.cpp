/*
 * Checks when an audio source counts as playing as the engine is stepped frame by frame. The
 * fixture writes a 0.5 s and a 2 s clip and puts a source with the short one on an active object.
 * Playback time comes from stepped frames, so the tests count frames: 30 of them make up the short
 * clip. The rest covers loops, activation, refused plays, missing clips, limits on the volume and
 * the fields the source reflects.
 */
#include "engine/audio/audio.h"
#include "tests/engine/audio/sound_files.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 60;

class AudioSourceTest : public testing::SoundFolderTest {
protected:
    void SetUp() override {
        // The base creates the sounds folder and sets the content root, so it must run before any
        // clip is written.
        SoundFolderTest::SetUp();
        writeClip("tap", 0.5);
        writeClip("music", 2.0);
        object = &engine.createObject("Speaker");
        source = &object->addComponent<AudioSource>();
        source->setClip("tap");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }

    Engine engine;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForClipLengthOfSteppedFrames) {
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_TRUE(source->isPlaying());
    frames(29);  // 29/60 s < 0.5 s
    EXPECT_TRUE(source->isPlaying());
    // The end belongs to the finished side: at exactly 0.5 s the source has stopped.
    frames(1);  // exactly 0.5 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1);
}

TEST_F(AudioSourceTest, FollowsUnscaledTime) {
    // Scaled time stands still at 0, yet 30 frames still finish the clip, so sounds go on during a
    // pause.
    engine.setTimeScale(0.0f);
    source->play();
    frames(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsPlayback) {
    source->play();
    frames(5);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    source->stop();  // stopping a stopped source is harmless
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsPlayingSource) {
    source->play();
    frames(20);
    source->play();  // starts over: a full 0.5 s from here
    // 49 frames after the first play, well past its end at 30; the source still plays because the
    // second play restarted the count.
    frames(29);
    EXPECT_TRUE(source->isPlaying());
    frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 2);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    source->setLoop(true);
    source->play();
    // 600 frames are 10 s, or 20 passes of the clip.
    frames(600);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TurningLoopOffLetsCurrentPassFinish) {
    source->setLoop(true);
    source->play();
    frames(40);  // 0.667 s: 0.167 s into the second pass
    // The end becomes the next multiple of the clip length after the current time: 0.667 s lies in
    // the second pass, so it stops at 1.0 s, which is frame 60.
    source->setLoop(false);
    EXPECT_TRUE(source->isPlaying());
    frames(19);  // 0.983 s
    EXPECT_TRUE(source->isPlaying());
    frames(1);  // 1.0 s: second pass over
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, FinishedPassDoesNotReviveWhenLoopTurnedOn) {
    source->play();
    // The clip ended at frame 30. Turning the loop on afterwards must not recompute the position
    // as if it had been looping all along.
    frames(40);
    ASSERT_FALSE(source->isPlaying());
    source->setLoop(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingObjectStopsIt) {
    source->play();
    object->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    object->setActive(true);
    EXPECT_FALSE(source->isPlaying());  // no play-on-awake
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEachActivation) {
    // Setting the flag on an object that is already active starts nothing; the count of 1 below
    // comes from the reactivation.
    source->setPlayOnAwake(true);
    object->setActive(false);
    object->setActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1);
    // Lets the first playback run out, so the second activation clearly starts a new one.
    frames(30);
    object->setActive(false);
    object->setActive(true);
    EXPECT_EQ(source->playCount(), 2);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeFromSceneFields) {
    // As a scene would: fields set before the object wakes.
    GameObject& music = engine.createObject("Music");
    // Inactive while the component is added and filled in, so it wakes at setActive(true) with its
    // fields already set.
    music.setActive(false);
    auto& s = music.addComponent<AudioSource>();
    // Gives access to the members themselves by name. The writes below bypass the setters, and
    // each cast must match the type of the member.
    const Fields f = reflectFields(s);
    *static_cast<std::string*>(f.findField("clip")->at(0)) = "music";
    *static_cast<bool*>(f.findField("playOnAwake")->at(0)) = true;
    *static_cast<bool*>(f.findField("loop")->at(0)) = true;
    music.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    // 300 frames are 5 s, more than the 2 s of the clip, so it still plays only because loop was
    // set through its field.
    frames(300);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, InactiveSourceDoesNotPlay) {
    object->setActive(false);
    // A refused play is logged and not counted, unlike a play whose clip is missing.
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 0);
    EXPECT_EQ(log->count("AudioSource on /Speaker: cannot play while inactive or disabled"), 1);

    object->setActive(true);
    // The object is active again, so here the disabled component alone blocks the play.
    source->setEnabled(false);
    source->play();
    EXPECT_EQ(source->playCount(), 0);
}

TEST_F(AudioSourceTest, MissingClipIsLoggedEachTimeAndPlaysNothing) {
    source->setClip("nothing");
    source->play();
    source->play();
    EXPECT_FALSE(source->isPlaying());
    // The count covers accepted requests, even when no sound could be found for them.
    EXPECT_EQ(source->playCount(), 2);
    const std::string line =
        "AudioSource on /Speaker: audio clip 'nothing': no nothing.wav or nothing.ogg in " + dir.string();
    // One line for each attempt, naming the object by its path and the folder that was searched.
    EXPECT_EQ(log->count(line), 2);
}

TEST_F(AudioSourceTest, EmptyClipPlaysNothingQuietly) {
    source->setClip("");
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1);
    // No clip name is a valid setting, not an error, so nothing is logged although the play is
    // counted.
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(AudioSourceTest, VolumeIsClamped) {
    // Same limits as the listener volume: 0 to 1, with NaN taken as 0.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (auto [in, out] : cases) {
        source->setVolume(in);
        EXPECT_FLOAT_EQ(source->volume(), out) << in;
    }
}

TEST_F(AudioSourceTest, ReflectsFieldsInDeclaredOrderWithDefaults) {
    const Fields f = reflectFields(*source);
    std::vector<std::string> names;
    for (auto& info : f.fields()) names.push_back(info.name);
    // The order is part of the check, so a new or moved field must be entered here too.
    EXPECT_EQ(names, (std::vector<std::string>{"clip", "volume", "loop", "playOnAwake", "mute"}));
    // Built without an object, which is enough to read the defaults.
    AudioSource fresh;
    EXPECT_FLOAT_EQ(fresh.volume(), 1.0f);
    EXPECT_FALSE(fresh.loop());
    EXPECT_FALSE(fresh.playOnAwake());
    EXPECT_FALSE(fresh.mute());
}

TEST_F(AudioSourceTest, RegistersComponents) {
    registerAudioComponents();
    for (const char* type : {"AudioSource", "AudioListener"}) {
        // Components are created by type name, so the registered name and typeName() must agree.
        auto c = ComponentRegistry::instance().create(type);
        ASSERT_NE(c, nullptr) << type;
        EXPECT_STREQ(c->typeName(), type);
    }
}

}  // namespace
}  // namespace eng
