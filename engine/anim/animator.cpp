/*
 * Plays one controller state at a time by keeping just its name and the ticks since it was
 * entered. Entering a state resets the ticks and poses the object at once; each update adds the
 * frame's ticks and applies the clip again at the new time. The state is looked up by name on
 * every update.
 */
#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

namespace eng {

void Animator::play(const std::string& state) {
    if (!controller) {
        log(describe() + ": cannot play state '" + state + "': no controller");
        return;
    }
    const AnimatorState* next = controller->find(state);
    if (!next) {
        log(describe() + ": no state '" + state + "' in controller '" + controller->assetName() + "'");
        return;
    }
    state_ = next->name;
    elapsed_ = 0;
    next->clip.apply(gameObject(), 0.0f);
}

bool Animator::hasState(const std::string& state) const { return controller && controller->find(state); }

const AnimatorState* Animator::current() const {
    return (controller && !state_.empty()) ? controller->find(state_) : nullptr;
}

void Animator::OnEnable() {
    // The name is empty only until a state is entered, so enabling again does not restart the
    // animation.
    if (state_.empty() && controller && !controller->states.empty()) play(controller->states.front().name);
}

void Animator::Update() {
    const AnimatorState* state = current();
    if (!state) return;
    elapsed_ += Engine::current().deltaTicks();
    state->clip.apply(gameObject(), stateTime());
}

void Animator::reflect(Fields& f) { f.field("controller", controller); }

void registerAnimComponents() {
    ComponentRegistry::instance().add<Animator>();
    AssetLibrary::instance().registerType(AnimatorController::kTypeName, AnimatorController::load);
}

}  // namespace eng
