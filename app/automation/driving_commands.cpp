/*
 * Finds the player truck, puts it in contact with a named object and switches the built-in driver.
 * A touch runs in a fixed order: resolve the target, make sure it has a collider, place the truck,
 * then check that it entered the trigger. The searches take the first match in the engine's order.
 */
#include "app/automation/driving_commands.h"

#include "app/automation/truck_contact.h"
#include "platform/vehicle/route_follower.h"
#include "platform/vehicle/vehicle_controller.h"

#include <fmt/format.h>

using namespace eng;

GameObject* findPlayerTruck(Engine& engine) {
    // The tag alone is not enough: a tagged object without a VehicleController is passed over.
    for (GameObject* o : engine.findAllWithTag("Player"))
        if (o->getComponent<VehicleController>()) return o;
    auto* vc = engine.findObjectOfType<VehicleController>();
    return vc ? &vc->gameObject() : nullptr;
}

namespace {

/// The object `touch` names: the one at that path ("/Level/Bay"), else the first active one
/// outside the truck's hierarchy with that tag, else carrying that component type.
Result<GameObject*> touchTarget(Engine& engine, GameObject& truck, const std::string& word) {
    if (word.starts_with('/')) {
        GameObject* o = engine.find(word);
        if (!o) return fail(fmt::format("no object {} in the loaded scenes", word));
        if (!o->activeInHierarchy()) return fail(fmt::format("{} is not active", word));
        // Roots are compared, not the objects, so a wheel or any other child of the truck is ruled
        // out as well.
        if (&o->root() == &truck.root()) return fail(fmt::format("{} is part of the truck", word));
        return o;
    }
    for (GameObject* o : engine.findAllWithTag(word))
        if (&o->root() != &truck.root()) return o;
    // Reached only when no tagged object outside the truck matched, so a tag wins over a component
    // type of the same name.
    for (Component* c : engine.allComponents(false))
        if (word == c->typeName() && &c->gameObject().root() != &truck.root()) return &c->gameObject();
    return fail(fmt::format("no active object tagged or carrying '{}'", word));
}

}  // namespace

Status touchTagOrComponent(Engine& engine, GameObject& truck, const std::string& tagOrComponent) {
    const auto target = touchTarget(engine, truck, tagOrComponent);
    if (!target) return fail(target.error());
    // Nothing to meet: the truck stays where it is.
    if (touchedColliders(**target).empty())
        return fail(fmt::format("{} has no active collider to touch", (*target)->path()));
    if (auto placed = placeTruckInContact(truck, **target); !placed) return placed;
    return checkTruckEnteredTrigger(truck, **target);
}

Status setBuiltInDriver(Engine& engine, bool on) {
    if (!on) {
        // Switching off includes inactive objects, so a follower on a deactivated one does not
        // drive again when its object comes back. Switching on takes only the first active
        // follower.
        for (Component* c : engine.allComponents(true))
            if (auto* f = dynamic_cast<RouteFollower*>(c)) f->setEnabled(false);
        return ok();
    }
    for (Component* c : engine.allComponents(false))
        if (auto* f = dynamic_cast<RouteFollower*>(c)) {
            f->setEnabled(true);
            return ok();
        }
    return fail("no route to drive in the active level (no active RouteFollower)");
}
