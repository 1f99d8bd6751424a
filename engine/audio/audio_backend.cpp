/*
 * Holds the one audio output of the process and swaps it on request. The old output is shut down
 * before the new one is initialised, and a silent one steps in when none is given or opening
 * fails, so the stored pointer is never null.
 */
#include "engine/audio/audio.h"

#include "engine/core/log.h"

namespace eng {

namespace {

std::shared_ptr<AudioBackend>& current() {
    // Created on first use, so callers need no setup and do not depend on static initialisation
    // order.
    static std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudioBackend>();
    return backend;
}

}  // namespace

void Audio::setBackend(std::shared_ptr<AudioBackend> backend) {
    current()->shutdown();
    if (!backend) backend = std::make_shared<SilentAudioBackend>();
    if (!backend->init()) {
        logWarning("Sound is off: no audio output could be opened");
        backend = std::make_shared<SilentAudioBackend>();
        backend->init();
    }
    current() = std::move(backend);
    current()->setMasterVolume(AudioListener::volume());
}

AudioBackend& Audio::backend() { return *current(); }

void Audio::resetForTests() {
    setBackend(nullptr);
    AudioListener::setVolume(1.0f);
    AudioClips::clearCache();
}

}  // namespace eng
