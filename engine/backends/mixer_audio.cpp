// AudioBackend on SDL2_mixer: one mixer channel a voice, clips decoded once and kept.
// The engine keeps every source's playing state itself; this only makes it audible.

#include "engine/audio/audio.h"
#include "engine/backends/backends.h"
#include "engine/backends/sound_library_messages.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace eng {

namespace {

constexpr int kChannels = 32;

int mixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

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
        open_ = true;
        return true;
    }

    void shutdown() override {
        if (!open_) return;
        Mix_HaltChannel(-1);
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

    void stop(VoiceId voice) override {
        if (auto it = voices_.find(voice); it != voices_.end()) {
            Mix_HaltChannel(it->second.channel);
            voices_.erase(it);
        }
    }

    void setVolume(VoiceId voice, float volume) override {
        if (auto it = voices_.find(voice); it != voices_.end()) {
            it->second.volume = volume;
            Mix_Volume(it->second.channel, mixVolume(volume));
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
    VoiceId lastVoice_ = 0;
    std::map<VoiceId, Voice> voices_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>> chunks_;
};

}  // namespace

std::shared_ptr<AudioBackend> makeMixerAudioBackend() { return std::make_shared<MixerAudioBackend>(); }

}  // namespace eng
