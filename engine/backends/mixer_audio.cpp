// AudioBackend on SDL2_mixer: one mixer channel a voice, clips decoded once and kept.
// The engine keeps every source's playing state itself; this only makes it audible.
// A sound made by code plays on a channel of its own that loops a buffer of silence; an
// effect on that channel writes the sound's samples over it, so the mixer's channel volume
// and master volume apply to it as to any clip.

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/backends/backends.h"
#include "engine/backends/sound_library_messages.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

namespace {

constexpr int kChannels = 32;

int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerAudioBackend final : public AudioBackend {
public:
    ~MixerAudioBackend() override { shutdown(); }

    bool init() override {
        routeSoundLibraryMessages();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("Audio: no sound ({})", SDL_GetError());
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            log("Audio: no sound ({})", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        Mix_QuerySpec(&output_.rate, &output_.format, &output_.channels);
        silence_.assign(4096, 0);
        silenceChunk_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
        open_ = true;
        return true;
    }

    void shutdown() override {
        if (!open_) return;
        for (auto& [id, voice] : procedural_) Mix_UnregisterAllEffects(voice->channel);
        Mix_HaltChannel(-1);
        procedural_.clear();
        if (silenceChunk_) Mix_FreeChunk(silenceChunk_);
        silenceChunk_ = nullptr;
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
        voices_.clear();
    }

    VoiceId play(const AudioClip& clip, float volume, bool loop) override {
        const VoiceId voice = ++lastVoice_;
        Mix_Chunk* chunk = load(clip);
        if (!chunk) return voice;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return voice;  // every channel busy: this one stays silent
        // A channel that finished an earlier voice is reused; that voice no longer owns it.
        std::erase_if(voices_, [&](const auto& v) { return v.second.channel == channel; });
        voices_[voice] = {channel, volume};
        Mix_Volume(channel, mixVolume(volume));
        return voice;
    }

    VoiceId playProcedural(std::shared_ptr<ProceduralSound> sound, float volume) override {
        if (!open_ || !silenceChunk_ || !sound) return 0;
        const int channel = Mix_PlayChannel(-1, silenceChunk_, -1);
        if (channel < 0) return 0;  // every channel busy
        std::erase_if(voices_, [&](const auto& v) { return v.second.channel == channel; });
        auto voice = std::make_unique<ProceduralVoice>();
        voice->sound = std::move(sound);
        voice->channel = channel;
        voice->output = output_;
        if (Mix_RegisterEffect(channel, renderProcedural, nullptr, voice.get()) == 0) {
            log("Audio: cannot play a sound made by code: {}", Mix_GetError());
            Mix_HaltChannel(channel);
            return 0;
        }
        Mix_Volume(channel, mixVolume(volume));
        const VoiceId id = ++lastVoice_;
        procedural_[id] = std::move(voice);
        return id;
    }

    void stop(VoiceId voice) override {
        if (auto it = voices_.find(voice); it != voices_.end()) {
            Mix_HaltChannel(it->second.channel);
            voices_.erase(it);
        } else if (auto p = procedural_.find(voice); p != procedural_.end()) {
            // Unregistering locks the audio thread out, so the effect no longer runs when
            // the voice is freed.
            Mix_UnregisterAllEffects(p->second->channel);
            Mix_HaltChannel(p->second->channel);
            procedural_.erase(p);
        }
    }

    void setVolume(VoiceId voice, float volume) override {
        if (auto it = voices_.find(voice); it != voices_.end()) {
            it->second.volume = volume;
            Mix_Volume(it->second.channel, mixVolume(volume));
        } else if (auto p = procedural_.find(voice); p != procedural_.end()) {
            Mix_Volume(p->second->channel, mixVolume(volume));
        }
    }

    void setMasterVolume(float volume) override {
        if (open_) Mix_MasterVolume(mixVolume(volume));
    }

    void setPaused(bool paused) override {
        if (!open_) return;
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

private:
    struct Voice {
        int channel = -1;
        float volume = 1.0f;
    };
    struct OutputSpec {
        int rate = 44100;
        Uint16 format = AUDIO_S16SYS;
        int channels = 2;
    };
    struct ProceduralVoice {
        std::shared_ptr<ProceduralSound> sound;
        int channel = -1;
        OutputSpec output;
        std::vector<float> mono = std::vector<float>(1024);  // one block of the sound's samples
    };

    /// Mixer effect, on the audio thread: the sound's mono samples over the silence, on
    /// every output channel.
    static void renderProcedural(int, void* stream, int bytes, void* data) {
        auto& v = *static_cast<ProceduralVoice*>(data);
        const int channels = std::max(v.output.channels, 1);
        const bool floats = v.output.format == AUDIO_F32SYS;
        if (!floats && v.output.format != AUDIO_S16SYS) return;  // not a format we open
        const int sampleBytes = floats ? 4 : 2;
        int frames = bytes / (sampleBytes * channels);
        int done = 0;
        while (frames > 0) {
            const int n = std::min(frames, static_cast<int>(v.mono.size()));
            v.sound->render(v.mono.data(), n, v.output.rate);
            for (int i = 0; i < n; ++i) {
                const float x = std::clamp(v.mono[static_cast<size_t>(i)], -1.0f, 1.0f);
                for (int c = 0; c < channels; ++c) {
                    const size_t frame = static_cast<size_t>(done) + static_cast<size_t>(i);
                    const size_t at = frame * static_cast<size_t>(channels) + static_cast<size_t>(c);
                    if (floats)
                        static_cast<float*>(stream)[at] = x;
                    else
                        static_cast<Sint16*>(stream)[at] = static_cast<Sint16>(x * 32767.0f);
                }
            }
            done += n;
            frames -= n;
        }
    }

    struct FreeChunk {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };

    Mix_Chunk* load(const AudioClip& clip) {
        if (!open_) return nullptr;
        auto it = chunks_.find(clip.path());
        if (it == chunks_.end()) {
            Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
            // A file the mixer cannot decode is reported once and stays silent.
            if (!chunk) logWarning("Audio: cannot play '{}': {}", clip.path(), Mix_GetError());
            it = chunks_.emplace(clip.path(), std::unique_ptr<Mix_Chunk, FreeChunk>(chunk)).first;
        }
        return it->second.get();
    }

    bool open_ = false;
    OutputSpec output_;
    std::vector<Uint8> silence_;
    Mix_Chunk* silenceChunk_ = nullptr;
    std::map<VoiceId, std::unique_ptr<ProceduralVoice>> procedural_;
    VoiceId lastVoice_ = 0;
    std::map<VoiceId, Voice> voices_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>> chunks_;
};

}  // namespace

std::shared_ptr<AudioBackend> makeMixerAudioBackend() { return std::make_shared<MixerAudioBackend>(); }

}  // namespace eng
