/*
 * Connects a component to the engine, which runs its sequences and delayed calls and hears of
 * changes to its enabled flag. The sequence and invoke methods need an existing engine; only
 * setEnabled checks for one.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || isDestroyed()) return;
    // The flag is stored before the engine is told, so the engine sees the new state on the
    // component and gets the old one as an argument.
    const bool was = enabled_;
    enabled_ = enabled;
    if (owner_ && Engine::exists()) Engine::current().componentEnabledChanged(*this, was);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !isDestroyed() && owner_ && owner_->activeInHierarchy();
}

SequenceId Component::startSequence(Sequence sequence) {
    return Engine::current().startSequence(*this, std::move(sequence));
}

void Component::stopSequence(SequenceId id) { Engine::current().stopSequence(*this, id); }

void Component::stopAllSequences() { Engine::current().stopSequencesOf(*this); }

void Component::invoke(std::function<void()> fn, double delaySeconds) {
    Engine::current().invoke(*this, std::move(fn), delaySeconds);
}

// The name is looked up now, not when the delay ends, so a wrong one is logged at once and nothing
// is scheduled.
void Component::invoke(const std::string& operation, double delaySeconds) {
    Fields fields = reflectFields(*this);
    const OpInfo* op = fields.findOp(operation);
    if (!op || op->arg != OpArg::None) {
        logWarning("invoke: {} has no operation '{}' without argument", describe(), operation);
        return;
    }
    // Copied because op comes from the local fields, which are gone when the delayed call runs.
    auto call = op->call;
    Engine::current().invoke(
        *this, [call] { call({}, 0.0f); }, delaySeconds);
}

std::string Component::describe() const {
    return std::string(typeName()) + " on " + (owner_ ? owner_->path() : std::string("<detached>"));
}

}  // namespace eng
