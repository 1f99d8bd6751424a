/*
 * Checks the calls the audio engine makes on its output, using a backend that writes each call
 * down as text. Sources turn play, stop, volume and mute into calls on numbered voices, while the
 * listener drives the master volume. Replacing the backend shuts the old one down and brings the
 * new one to the current master volume. If the new one fails to open, a silent backend takes its
 * place.
 */
#include "engine/audio/audio.h"
#include "tests/engine/audio/sound_files.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

/// Records what the engine asks of the output.
class RecordingBackend : public AudioBackend {
public:
    // Passing false makes init fail, which stands for an output that cannot be opened.
    explicit RecordingBackend(bool opens = true) : opens_(opens) {}
    bool init() override {
        calls.push_back("init");
        return opens_;
    }
    void shutdown() override { calls.push_back("shutdown"); }
    VoiceId play(const AudioClip& clip, float volume, bool loop) override {
        calls.push_back(fmt::format("play {} {} {}", clip.name(), volume, loop ? "loop" : "once"));
        // Incremented before the return, so the voices are numbered 1, 2 and so on; the expected
        // call lists rely on these numbers.
        return ++last_;
    }
    void stop(VoiceId v) override { calls.push_back(fmt::format("stop {}", v)); }
    void setVolume(VoiceId v, float volume) override {
        calls.push_back(fmt::format("volume {} {}", v, volume));
    }
    void setMasterVolume(float volume) override { calls.push_back(fmt::format("master {}", volume)); }

    std::vector<std::string> calls;

private:
    bool opens_;
    VoiceId last_ = 0;
};

class AudioBackendTest : public testing::SoundFolderTest {
protected:
    Engine engine;
};

TEST_F(AudioBackendTest, SourceDrivesBackendVoices) {
    writeClip("horn", 1.0);
    auto backend = std::make_shared<RecordingBackend>();
    Audio::setBackend(backend);
    auto& source = engine.createObject("Horn").addComponent<AudioSource>();
    source.setClip("horn");
    source.setVolume(0.5f);
    // Drops the calls made while setting the backend, so the list below starts at the first play.
    backend->calls.clear();

    source.play();
    source.setVolume(0.25f);
    // Muting sends volume 0 but keeps the source's own volume, which is why unmuting sends 0.25
    // again.
    source.setMute(true);
    source.setMute(false);
    source.play();  // restart: the old voice stops, a new one starts
    source.stop();
    // The first play carries the 0.5 set beforehand. The restart stops voice 1 before it starts
    // voice 2, now at 0.25.
    EXPECT_EQ(backend->calls,
              (std::vector<std::string>{"play horn 0.5 once", "volume 1 0.25", "volume 1 0", "volume 1 0.25",
                                        "stop 1", "play horn 0.25 once", "stop 2"}));
}

TEST_F(AudioBackendTest, ListenerVolumeReachesBackendAndIsReappliedToNewOne) {
    auto first = std::make_shared<RecordingBackend>();
    Audio::setBackend(first);
    AudioListener::setVolume(0.5f);
    // The master volume is sent right after init, 1 by default, and again on each change.
    EXPECT_EQ(first->calls, (std::vector<std::string>{"init", "master 1", "master 0.5"}));

    auto second = std::make_shared<RecordingBackend>();
    Audio::setBackend(second);
    EXPECT_EQ(first->calls.back(), "shutdown");
    // The 0.5 is kept outside the backend, so the new one receives it without another setVolume.
    EXPECT_EQ(second->calls, (std::vector<std::string>{"init", "master 0.5"}));
}

TEST_F(AudioBackendTest, BackendThatCannotOpenFallsBackToSilence) {
    auto broken = std::make_shared<RecordingBackend>(false);
    Audio::setBackend(broken);
    // backend() returns a reference, so the addresses are compared to show that the failed one is
    // not in use.
    EXPECT_NE(&Audio::backend(), broken.get());
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&Audio::backend()), nullptr);
    EXPECT_EQ(log->count("Sound is off: no audio output could be opened"), 1);
}

TEST_F(AudioBackendTest, ListenerVolumeIsClampedAndSurvivesSceneLoad) {
    // Values outside 0 to 1 go to the nearer end. NaN compares false with everything and could
    // slip through a plain clamp, so it has its own row and must give 0.
    const std::pair<float, float> cases[] = {
        {0.3f, 0.3f}, {2.0f, 1.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}};
    for (auto [in, out] : cases) {
        AudioListener::setVolume(in);
        EXPECT_FLOAT_EQ(AudioListener::volume(), out) << in;
    }
    AudioListener::setVolume(0.4f);
    // The volume belongs to the listener as a whole, not to a scene, so a new scene and a frame
    // leave it at 0.4.
    engine.adoptScene(std::make_unique<Scene>());
    engine.step(1.0 / 60);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
}

}  // namespace
}  // namespace eng
