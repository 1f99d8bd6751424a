/*
 * Plays one clip per source through the audio back end and keeps its own account of whether it
 * still sounds. Starting looks the clip up in the shared cache, notes the unscaled clock and keeps
 * the voice number; stopping, disabling and destroying all end in `release`. Progress is judged
 * from that clock, not asked of the back end.
 */
#include "engine/audio/audio.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace eng {

void registerAudioComponents() {
    auto& registry = ComponentRegistry::instance();
    registry.add<AudioSource>();
    registry.add<AudioListener>();
}

void AudioSource::reflect(Fields& f) {
    f.field("clip", clip_);
    f.field("volume", volume_);
    f.field("loop", loop_);
    f.field("playOnAwake", playOnAwake_);
    f.field("mute", mute_);
}

float AudioSource::voiceVolume() const { return mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f); }

void AudioSource::setVolume(float volume) {
    // `std::clamp` passes NaN through, so it would be stored.
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (isPlaying()) Audio::backend().setVolume(voice_, voiceVolume());
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (isPlaying()) Audio::backend().setVolume(voice_, voiceVolume());
}

void AudioSource::setLoop(bool loop) {
    if (loop == loop_) return;
    // A pass that has already ended must not come back to life when looping is turned on.
    if (playing_ && !isPlaying()) release();
    if (playing_ && !loop) {
        // Let the pass in progress finish: count time from its start.
        const Ticks length = secondsToTicks(playing_->lengthSeconds());
        const Ticks elapsed = Time::unscaledTimeTicks() - startedAt_;
        // Skips the whole passes: with length 100 and elapsed 250 the start moves on by 200,
        // leaving 50 ticks to play.
        if (length > 0) startedAt_ += elapsed - elapsed % length;
    }
    loop_ = loop;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log("{}: cannot play while inactive or disabled", describe());
        return;
    }
    // Counts attempts, including those that then find no clip or fail to load.
    ++playCount_;
    release();
    if (clip_.empty()) return;
    Result<std::shared_ptr<AudioClip>> load = AudioClips::get(clip_);
    if (!load) {
        logWarning("{}: {}", describe(), load.error());
        return;
    }
    playing_ = std::move(*load);
    startedAt_ = Time::unscaledTimeTicks();
    voice_ = Audio::backend().play(*playing_, voiceVolume(), loop_);
}

void AudioSource::stop() { release(); }

// Voice 0 means none, so repeated calls do nothing more.
void AudioSource::release() {
    if (voice_ != 0) Audio::backend().stop(voice_);
    voice_ = 0;
    playing_.reset();
}

// A finished one-shot keeps `playing_` and its voice until `release`, hence the time check.
bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (loop_) return true;
    return Time::unscaledTimeTicks() - startedAt_ < secondsToTicks(playing_->lengthSeconds());
}

void AudioSource::OnEnable() {
    if (playOnAwake_) play();
}

void AudioSource::OnDisable() { release(); }

void AudioSource::OnDestroy() { release(); }

}  // namespace eng
