#pragma once
// The small level scene of the level-script tests, with real contacts: the player truck
// gets a solid collider and coasts without gravity, and the level objects under test stand
// in volumes ahead of it near the level's start, so the physics world reports the trigger
// and collision contacts that drive them.

#include "engine/anim/anim.h"
#include "engine/physics/physics.h"
#include "game/level/set_driving_controls.h"
#include "tests/game/level/level_fixture.h"

#include <string>

namespace objects_testing {

using eng::GameObject;
using level_testing::kFrame;

class ObjectsFixture : public level_testing::LevelFixture {
protected:
    /// Truck size, metres (the collider on the truck object itself).
    static constexpr glm::vec3 kTruckSize{2.0f, 2.0f, 4.0f};

    /// Builds and starts the level scene; the truck stands at the level's start marker.
    void start() {
        build();
        frames(1);
        truckCollider = &script->Player->addComponent<eng::BoxCollider>();
        truckCollider->size = kTruckSize;
        body->drag = 0.0f;
        body->angularDrag = 0.0f;
        origin = script->Player->transform().position();
        facing = script->Player->transform().forward();
    }

    /// A point `metres` ahead of where the truck started.
    glm::vec3 ahead(float metres) const { return origin + facing * metres; }

    /// A box volume `metres` ahead of the truck's start, across its way.
    GameObject& volume(const std::string& name, float metres, bool trigger = true,
                       const std::string& tag = {}, glm::vec3 size = {6.0f, 4.0f, 2.0f}) {
        GameObject& o = make(name, nullptr, true, tag);
        o.transform().setPosition(ahead(metres));
        o.transform().setRotation(script->Player->transform().rotation());
        auto& c = o.addComponent<eng::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }

    /// Sets the truck rolling forward at `speed` m/s.
    void roll(float speed) { body->setVelocity(facing * speed); }
    /// Puts the truck `metres` ahead of its start, at rest.
    void placeTruck(float metres) {
        body->setVelocity(glm::vec3(0.0f));
        script->Player->transform().setPosition(ahead(metres));
    }
    /// Metres the truck has come from its start along its way.
    float travelled() const { return glm::dot(script->Player->transform().position() - origin, facing); }

    /// Steps frames until `done` holds (at most `limit`), returns the frames stepped.
    template <typename Pred>
    int stepUntil(Pred done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    /// Level endings as the flow controller shows them at once: both disable its own
    /// MobileButtons; a failure also takes the truck away.
    bool ended() const { return !ownButtons->enabled(); }
    bool failed() const { return ended() && !script->Player->activeSelf(); }

    eng::BoxCollider* truckCollider = nullptr;
    glm::vec3 origin{0.0f};
    glm::vec3 facing{0.0f, 0.0f, 1.0f};
};

}  // namespace objects_testing
