#include "game/level/goal_pointer.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/level/game_play.h"
#include "game/level/player_collision_control.h"
#include "game/objects/finish_line.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/// Within this many degrees of the heading the goal counts as ahead; beyond 180 less it, as
/// behind.
constexpr float kAheadDegrees = 15.0f;
constexpr float kBehindDegrees = 150.0f;
/// The strip the box slides along: the bottom edge of the view, above the dashboard and
/// between the steering buttons and the pedals, clear of the horizon where the goal and its
/// gantry show. A goal straight ahead puts the box in the middle, one behind at an end.
constexpr float kStripY = 588.0f;
constexpr float kStripHalfWidth = 200.0f;

bool shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeInHierarchy(); }

/// The nearest of the objects to `from`, or null.
eng::GameObject* nearest(const std::vector<eng::GameObject*>& objects, const glm::vec3& from) {
    eng::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (eng::GameObject* o : objects) {
        const float d = glm::length(o->transform().position() - from);
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    return best;
}

}  // namespace

GoalPointer::Bearing GoalPointer::bearing(const glm::vec3& truck, const glm::vec3& forward,
                                          const glm::vec3& goal) {
    const glm::vec2 d(goal.x - truck.x, goal.z - truck.z);
    glm::vec2 ahead(forward.x, forward.z);
    if (glm::length(ahead) < 1e-6f) ahead = {0.0f, 1.0f};
    ahead = glm::normalize(ahead);
    const glm::vec2 right(ahead.y, -ahead.x);
    Bearing b;
    b.distance = glm::length(d);
    b.degrees = b.distance < 1e-6f ? 0.0f : glm::degrees(std::atan2(glm::dot(d, right), glm::dot(d, ahead)));
    return b;
}

GoalPointer::Side GoalPointer::sideOf(float degrees) {
    const float a = std::abs(degrees);
    if (a <= kAheadDegrees) return Side::Ahead;
    if (a >= kBehindDegrees) return Side::Behind;
    return degrees > 0.0f ? Side::Right : Side::Left;
}

glm::vec2 GoalPointer::canvasPosition(float degrees) {
    const float share = std::clamp(degrees / 180.0f, -1.0f, 1.0f);
    return {640.0f + share * kStripHalfWidth, kStripY};
}

std::string GoalPointer::text(const std::string& goalName, const Bearing& b) {
    const long metres = std::lround(b.distance);
    switch (sideOf(b.degrees)) {
        case Side::Ahead: return fmt::format("^  {}  {} m  ^", goalName, metres);
        case Side::Right: return fmt::format("{}  {} m  >>", goalName, metres);
        case Side::Left: return fmt::format("<<  {}  {} m", goalName, metres);
        case Side::Behind: break;
    }
    return fmt::format("v  {}  {} m behind  v", goalName, metres);
}

std::optional<GoalPointer::Goal> GoalPointer::currentGoal() {
    PlayerCollisionControl* mission = PlayerCollisionControl::Instance.get();
    if (!mission) return std::nullopt;
    // After a hook-up: the drop point it revealed, or the finish line that comes with it.
    for (const auto& drop : mission->DropPoints) {
        if (!shown(drop)) continue;
        if (auto* finish = drop->getComponentInChildren<FinishLine>())
            return Goal{&finish->gameObject(), "Finish"};
        return Goal{drop.get(), "Drop point"};
    }
    const eng::Engine& engine = eng::Engine::current();
    const glm::vec3 truck =
        shown(mission->Player) ? mission->Player->transform().position() : glm::vec3(0.0f);
    // Before it: the bay, whose trigger stays active until the hook-up.
    if (eng::GameObject* bay = nearest(engine.findAllWithTag("Parking"), truck)) return Goal{bay, "Bay"};
    // A level without a bay ends at its own drop point.
    if (eng::GameObject* drop = nearest(engine.findAllWithTag("DropPoint"), truck))
        return Goal{drop, "Drop point"};
    return std::nullopt;
}

bool GoalPointer::levelPanelShown() {
    GamePlay* flow = GamePlay::Instance.get();
    return flow &&
           (shown(flow->pausePanel) || shown(flow->levelFailPanel) || shown(flow->levelCompletePanel));
}

void GoalPointer::LateUpdate() {
    PlayerCollisionControl* mission = PlayerCollisionControl::Instance.get();
    // Only while the player drives: not while the level's buttons are taken away (a finish,
    // a crash) or a panel shows.
    const GamePlay* flow = GamePlay::Instance.get();
    bool driving =
        mission && shown(mission->Player) && !levelPanelShown() && (!flow || shown(flow->ControlBtns));
    if (driving) {
        const auto* body = mission->Player->getComponent<eng::Rigidbody>();
        driving = !(body && body->isKinematic);
    }
    // The goal is looked for only then: finding the bay walks the level's objects.
    const std::optional<Goal> goal = driving ? currentGoal() : std::nullopt;
    const bool visible = goal.has_value();
    if (pointer->activeSelf() != visible) pointer->setActive(visible);
    if (!visible) return;
    const eng::Transform& truck = mission->Player->transform();
    const Bearing b = bearing(truck.position(), truck.forward(), goal->object->transform().position());
    label->setText(text(goal->name, b));
    const glm::vec2 at = canvasPosition(b.degrees);
    pointer->transform().setPosition({at.x, at.y, 0.0f});
}

void GoalPointer::reflect(eng::Fields& f) {
    f.field("pointer", pointer);
    f.field("label", label);
}
