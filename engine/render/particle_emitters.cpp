/*
 * Reads one particle system into the item the renderer draws from, or gives nothing if it is
 * inactive or not playing.
 */
#include "engine/render/particle_emitters.h"

#include "engine/render/render.h"

namespace eng {

std::optional<EmitterItem> emitterItem(const ParticleSystem& ps) {
    if (!ps.isActiveAndEnabled() || !ps.isPlaying()) return std::nullopt;
    EmitterItem item;
    // A looping system at exactly `kShowerRate` is already a shower; one that does not loop is a
    // burst at any rate.
    const bool weather = ps.loop() && ps.rate() >= kShowerRate;
    item.look = weather ? EmitterItem::Look::Shower : EmitterItem::Look::Burst;
    item.key = &ps;
    item.position = ps.transform().position();
    item.elapsed = ps.elapsed();
    item.emitted = ps.emittedCount();
    item.duration = ps.duration();
    return item;
}

}  // namespace eng
