#pragma once
// Helpers for physics tests: an engine stepped in 1/60 s frames and objects built in code.

#include "engine/core/core.h"
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <string>

namespace physics_test {

inline constexpr double kFrame = 1.0 / 60.0;

class PhysicsScene : public ::testing::Test {
protected:
    eng::Engine engine;

    eng::PhysicsWorld& world() { return eng::PhysicsWorld::of(engine); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    /// A box at `position`; with `mass` > 0 it gets a rigid body.
    eng::GameObject& box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                         float mass = 0.0f, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = engine.createObject(name, parent);
        o.transform().setPosition(position);
        o.addComponent<eng::BoxCollider>().size = size;
        if (mass > 0.0f) o.addComponent<eng::Rigidbody>().mass = mass;
        return o;
    }

    eng::GameObject& trigger(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             const std::string& tag = "Untagged") {
        eng::GameObject& o = engine.createObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        auto& c = o.addComponent<eng::BoxCollider>();
        c.size = size;
        c.isTrigger = true;
        return o;
    }

    /// A body without gravity moving at `velocity`.
    eng::GameObject& mover(const std::string& name, const glm::vec3& position, const glm::vec3& velocity,
                           const glm::vec3& size = glm::vec3(1.0f)) {
        eng::GameObject& o = box(name, position, size, 1.0f);
        auto* rb = o.getComponent<eng::Rigidbody>();
        rb->useGravity = false;
        rb->setVelocity(velocity);
        return o;
    }

    /// Flat static ground whose top is at y = 0.
    eng::GameObject& ground(float extent = 200.0f) {
        return box("Ground", {0.0f, -0.5f, 0.0f}, {extent, 1.0f, extent});
    }

    static eng::Rigidbody& body(eng::GameObject& o) { return *o.getComponent<eng::Rigidbody>(); }
};

}  // namespace physics_test
