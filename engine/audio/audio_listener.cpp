/*
 * Holds one process-wide master volume, clamped to 0..1 and forwarded to the backend; NaN is
 * ignored, since clamping would let it through.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float g_listenerVolume = 1.0f;
}

float AudioListener::volume() { return g_listenerVolume; }

void AudioListener::setVolume(float volume) {
    if (std::isnan(volume)) return;
    g_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    Audio::backend().setMasterVolume(g_listenerVolume);
}

}  // namespace eng
