#pragma once
// Audio as a model that works headless: clips known by name, sources that play them, and
// the global listener volume. Sound output goes through an `AudioBackend`; the default one
// is silent, so tests and headless runs need no audio device. A source's playing state is
// kept here on the engine's unscaled clock, whatever the back end does, so headless runs
// are deterministic and a source stops reading `isPlaying()` once its clip has played out.

#include "engine/core/component.h"
#include "engine/core/result.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

// --- clips ------------------------------------------------------------------------------

/// A sound file from content/sounds/. Only its length matters headless; the back end plays
/// the file at `path()`.
class AudioClip : public Asset {
public:
    static constexpr const char* kTypeName = "AudioClip";

    AudioClip(std::string name, std::string path, double lengthSeconds);
    const std::string& name() const { return assetName(); }
    const std::string& path() const { return path_; }
    /// Seconds of one pass through the clip.
    double lengthSeconds() const { return lengthSeconds_; }

    /// Default length of a clip whose length cannot be read from the file (a non-WAV file
    /// without a sidecar).
    static constexpr double kDefaultLengthSeconds = 1.0;

private:
    std::string path_;
    double lengthSeconds_;
};

/// Clips by name from the sounds folder, cached once loaded.
///
/// A clip "horn" is content/sounds/horn.wav, else horn.ogg. Its length is, in this order:
/// `length` (seconds) in a sidecar horn.json beside it; the length that a WAV file's header
/// gives (data bytes / byte rate); 1 second. A missing or malformed file is a failed load:
/// it is not cached, so each attempt reports it again.
class AudioClips {
public:
    /// Clips live in this folder of the content root (`ContentRoot`), like every other asset.
    static constexpr const char* kSoundsFolder = "sounds";
    /// The folder clips are read from now: the content root's sounds/.
    static std::string directory();
    /// The cached clip, or the result of loading it now: the clip (never null), or a failure
    /// naming the file and what is wrong.
    [[nodiscard]] static Result<std::shared_ptr<AudioClip>> get(const std::string& name);
    /// Loads a clip from `path` without the cache (`name` is its asset name).
    [[nodiscard]] static Result<std::shared_ptr<AudioClip>> loadFile(const std::string& name,
                                                                     const std::string& path);
    static void clearCache();
};

// --- back end ---------------------------------------------------------------------------

/// A voice started by the back end; 0 means none.
using VoiceId = std::uint64_t;

class ProceduralSound;

/// Where sound goes. The engine keeps playing state itself; a back end only makes it audible.
/// Volumes are 0..1; a voice's volume is the source's, the master volume the listener's.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Opens the output; false when it cannot, and the engine then stays silent.
    virtual bool init() = 0;
    virtual void shutdown() = 0;
    /// Starts `clip` from its beginning; returns the new voice.
    virtual VoiceId play(const AudioClip& clip, float volume, bool loop) = 0;
    /// Stops a voice; unknown or finished voices are ignored.
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setMasterVolume(float volume) = 0;
    /// Starts a sound made by code (engine/audio/synth.h), playing until stopped; the back end
    /// keeps `sound` alive while it plays. Returns 0 where nothing can be heard (the silent
    /// back end), and the caller then just keeps setting its parameters.
    // By value: a back end that plays the sound takes its share of ownership by moving it.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual VoiceId playProcedural(std::shared_ptr<ProceduralSound> /*sound*/, float /*volume*/) { return 0; }
    /// Holds every voice where it is (true) or lets them go on (false): the game is
    /// suspended while its window is in the background. Nothing to do for silent back ends.
    virtual void setPaused(bool /*paused*/) {}
};

/// Plays nothing; used headless and in tests.
class SilentAudioBackend final : public AudioBackend {
public:
    bool init() override { return true; }
    void shutdown() override {}
    VoiceId play(const AudioClip&, float, bool) override { return ++lastVoice_; }
    void stop(VoiceId) override {}
    void setVolume(VoiceId, float) override {}
    void setMasterVolume(float) override {}

private:
    VoiceId lastVoice_ = 0;
};

/// The process-wide audio output.
class Audio {
public:
    /// Shuts the current back end down and starts `backend` (null: silent). A back end whose
    /// init fails is logged and replaced by the silent one. The listener volume is re-applied.
    static void setBackend(std::shared_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    /// Silent back end, listener volume 1, empty clip cache.
    static void resetForTests();
};

// --- components -------------------------------------------------------------------------

/// The ears of the scene, and the global listener volume. The volume is process-wide: it
/// survives scene loads and applies with or without an AudioListener in the scene.
class AudioListener : public Component {
    ENG_COMPONENT(AudioListener)
public:
    /// 0..1, default 1.
    static float volume();
    /// Clamped to 0..1; a NaN is ignored.
    static void setVolume(float volume);
};

/// Plays a clip by name. Fields, in order: `clip` (clip name in content/sounds/), `volume`
/// (0..1, default 1), `loop` (false), `playOnAwake` (false), `mute` (false).
///
/// Playing follows the engine's unscaled clock: a clip of L seconds started at unscaled time
/// t reads `isPlaying()` until t + L, or until stopped when looping. Deactivating or
/// destroying the object stops it; `playOnAwake` starts it each time it becomes enabled and
/// active.
class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)
public:
    const std::string& clip() const { return clip_; }
    /// Takes effect at the next `play()`.
    void setClip(std::string name) { clip_ = std::move(name); }
    float volume() const { return volume_; }
    /// Clamped to 0..1 (a NaN is ignored); a playing voice follows at once.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    /// Turning looping off lets the current pass finish.
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    /// Starts the clip from its beginning, restarting it if it is playing. Ignored (logged)
    /// while the source is not active and enabled. An empty clip name plays nothing; a clip
    /// that fails to load is logged and plays nothing. Both still count in `playCount()`.
    void play();
    void stop();
    bool isPlaying() const;
    /// Accepted `play()` calls since creation, for tests and checks.
    int playCount() const { return playCount_; }

    void reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float voiceVolume() const;
    void release();

    std::string clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool mute_ = false;

    std::shared_ptr<AudioClip> playing_;
    std::int64_t startedAt_ = 0;  ///< unscaled ticks
    VoiceId voice_ = 0;
    int playCount_ = 0;
};

/// Registers AudioSource and AudioListener with the component registry.
void registerAudioComponents();

}  // namespace eng
