/*
 * Keeps a particle effect's clock and its count of emitted particles, without simulating any
 * particle. play resets both, Update advances them while the effect plays, and emit adds bursts at
 * any time. A run ends in finish, reached from stop or when a non-looping effect's duration is up,
 * which applies the stop action.
 */
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/render.h"

#include <climits>
#include <cmath>

namespace eng {

ParticleSystem::StopAction ParticleSystem::stopAction() const {
    if (stopAction_ == "Destroy") return StopAction::Destroy;
    if (stopAction_ == "Disable") return StopAction::Disable;
    return StopAction::None;
}

void ParticleSystem::play() {
    playing_ = true;
    elapsed_ = 0;
    emitCarry_ = 0.0f;
    emitted_ = 0;
}

void ParticleSystem::stop() {
    if (playing_) finish();
}

void ParticleSystem::emit(int count) {
    // Comparing with the room left avoids overflow: the count stops at INT_MAX.
    if (count > 0) emitted_ = count > INT_MAX - emitted_ ? INT_MAX : emitted_ + count;
}

void ParticleSystem::OnEnable() {
    if (stopAction_ != "None" && stopAction_ != "Disable" && stopAction_ != "Destroy")
        logWarning("ParticleSystem on {}: unknown stop action '{}', using \"None\"", gameObject().path(),
                   stopAction_);
    if (playOnAwake_) play();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    const Ticks dt = Engine::current().deltaTicks();
    elapsed_ += dt;
    // The fraction carries over: at rate 30 and steps of 0.02 s it goes 0.6, then 1.2, which emits
    // one and keeps 0.2.
    emitCarry_ += rate_ * static_cast<float>(ticksToSeconds(dt));
    const float whole = std::floor(emitCarry_);
    // Saturates: a looping effect runs for as long as its scene does.
    emitted_ = whole >= static_cast<float>(INT_MAX - emitted_) ? INT_MAX : emitted_ + static_cast<int>(whole);
    emitCarry_ -= whole;
    if (!loop_ && elapsed_ >= secondsToTicks(duration_)) finish();
}

void ParticleSystem::finish() {
    // Cleared first, so a stop() during the action below does nothing.
    playing_ = false;
    switch (stopAction()) {
        case StopAction::None: break;
        case StopAction::Disable: gameObject().setActive(false); break;
        case StopAction::Destroy: Engine::current().destroy(gameObject()); break;
    }
}

void ParticleSystem::reflect(Fields& f) {
    f.field("playOnAwake", playOnAwake_);
    f.field("duration", duration_, {.minValue = 0, .maxValue = kMaxParticleDuration});
    f.field("loop", loop_);
    f.field("rate", rate_, {.minValue = 0, .maxValue = kMaxParticleRate});
    f.field("stopAction", stopAction_);
}

}  // namespace eng
