/*
 * Every physics callback appends one string to a shared list in the order the callbacks arrive, so
 * a test can compare the whole sequence or use count for exact matches. Nothing here empties the
 * list.
 */
#pragma once
// A component that writes down the contacts its object hears, as "kind tag".

#include "engine/core/component.h"
#include "engine/physics/physics.h"

#include <string>
#include <vector>

namespace track_test {

class ContactLog : public eng::Component {
    ENG_COMPONENT(ContactLog)
public:
    std::vector<std::string> events;

    void OnTriggerEnter(eng::Collider& other) override {
        events.push_back("trigger-enter " + other.gameObject().tag());
    }
    void OnTriggerExit(eng::Collider& other) override {
        events.push_back("trigger-exit " + other.gameObject().tag());
    }
    void OnCollisionEnter(eng::Collision& c) override {
        // A collision that carries no object is logged as "collision-enter ?", because the pointer
        // may be null and is tested before its tag is read.
        events.push_back("collision-enter " + (c.gameObject ? c.gameObject->tag() : std::string("?")));
    }
    void OnCollisionExit(eng::Collision& c) override {
        events.push_back("collision-exit " + (c.gameObject ? c.gameObject->tag() : std::string("?")));
    }
    /// How many events equal `e`.
    int count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
};

}  // namespace track_test
