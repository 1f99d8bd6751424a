#include "app/automation/driving_commands.h"

#include "app/automation/truck_contact.h"
#include "platform/vehicle/route_follower.h"
#include "platform/vehicle/vehicle_controller.h"

#include <fmt/format.h>

using namespace eng;

GameObject* findPlayerTruck(Engine& engine) {
    for (GameObject* o : engine.findAllWithTag("Player"))
        if (o->getComponent<VehicleController>()) return o;
    auto* vc = engine.findObjectOfType<VehicleController>();
    return vc ? &vc->gameObject() : nullptr;
}

Status touchTagOrComponent(Engine& engine, GameObject& truck, const std::string& tagOrComponent) {
    GameObject* target = nullptr;
    for (GameObject* o : engine.findAllWithTag(tagOrComponent))
        if (&o->root() != &truck.root()) {
            target = o;
            break;
        }
    if (!target)
        for (Component* c : engine.allComponents(false))
            if (tagOrComponent == c->typeName() && &c->gameObject().root() != &truck.root()) {
                target = &c->gameObject();
                break;
            }
    if (!target) return fail(fmt::format("no active object tagged or carrying '{}'", tagOrComponent));
    return placeTruckInContact(truck, *target);
}

Status setBuiltInDriver(Engine& engine, bool on) {
    if (!on) {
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
