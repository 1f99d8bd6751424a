/*
 * Looks up the player truck, a target or a route follower in the running scene and acts on it for
 * scripted commands. Each lookup yields a null pointer when it finds nothing, and the two public
 * functions turn that into a readable reason, so a caller tests the returned string for emptiness.
 */
#include "game/level/level_automation.h"

#include "engine/core/engine.h"
#include "game/level/player_collision_control.h"
#include "platform/vehicle/move_player_into.h"
#include "platform/vehicle/route_follower.h"

#include <fmt/format.h>

namespace LevelAutomation {

namespace {

// The tag search is the fallback for when the mission script has not published itself or its
// Player field is unset.
eng::GameObject* playerTruck(eng::Engine& engine) {
    if (PlayerCollisionControl* script = PlayerCollisionControl::Instance.get())
        if (eng::GameObject* player = script->Player.get()) return player;
    return engine.findWithTag("Player");
}

eng::GameObject* findTarget(eng::Engine& engine, const std::string& tagOrComponent, const eng::GameObject& truck) {
    if (eng::GameObject* tagged = engine.findWithTag(tagOrComponent)) return tagged;
    for (eng::Component* c : engine.allComponents(false)) {
        eng::GameObject& o = c->gameObject();
        // Leaves out the truck's own object, since a component name that the truck also carries
        // would otherwise make it its own target.
        if (&o != &truck && tagOrComponent == c->typeName() && o.activeInHierarchy()) return &o;
    }
    return nullptr;
}

RouteFollower* levelRoute(eng::Engine& engine) {
    // Tests whether the object is active, not whether the component is enabled, so this check does
    // not rule out a follower that drive() switched off earlier and should now switch on again.
    for (eng::Component* c : engine.allComponents(true))
        if (auto* route = dynamic_cast<RouteFollower*>(c); route && route->gameObject().activeInHierarchy())
            return route;
    return nullptr;
}

}  // namespace

std::string touch(eng::Engine& engine, const std::string& tagOrComponent) {
    eng::GameObject* truck = playerTruck(engine);
    if (!truck || !truck->activeInHierarchy()) return "no active player truck in the scene";
    eng::GameObject* target = findTarget(engine, tagOrComponent, *truck);
    if (!target) return fmt::format("no active object tagged or carrying '{}' in the level", tagOrComponent);
    if (!movePlayerInto(*truck, *target)) return "the player truck has no collider";
    return {};
}

std::string drive(eng::Engine& engine, bool on) {
    RouteFollower* route = levelRoute(engine);
    if (!route) return "the level that is set up has no route";
    route->setEnabled(on);
    return {};
}

}  // namespace LevelAutomation
