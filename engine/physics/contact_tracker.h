#pragma once
// Internal to the physics module: turns the touching collider pairs of each step into
// begin / stay / end events and delivers them to the components of both sides. Knows
// nothing of the solver: the world hands it samples.

#include "engine/physics/contact.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace eng {
class Collider;
class GameObject;
class Object;
class Rigidbody;
}  // namespace eng

namespace eng::physics_detail {

/// One side of a contact, valid while the sample or event that holds it lives.
struct ContactSide {
    Collider* collider = nullptr;
    GameObject* object = nullptr;      ///< the collider's own object
    GameObject* bodyObject = nullptr;  ///< the object of its body (may equal `object`)
    Rigidbody* rigidbody = nullptr;
};

/// A pair found touching after a step; `idA < idB`.
struct ContactSample {
    std::uint64_t idA = 0, idB = 0;
    ContactSide a, b;
    bool trigger = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};            ///< from B towards A
    glm::vec3 relativeVelocity{0.0f};  ///< A minus B, as they met (before the step's solve)
    float distance = 0.0f;             ///< of the deepest point; negative when overlapping
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

class ContactTracker {
public:
    /// A new contact begins when its colliders are at most this far apart (metres).
    static constexpr float kTouchDistance = 0.01f;
    /// A contact ends once it has been missing for this many steps in a row, so a resting,
    /// grinding or bouncing contact that the solver loses for a step or two does not flicker
    /// between end and begin. Removal from the world and a change of kind end it at once.
    static constexpr int kEndAfterMissingSteps = 3;

    /// Compares one step's samples (sorted by key, unique) with the pairs that touched
    /// before, and queues the ends, begins and (for triggers touching now) stays, in that order.
    void update(const std::vector<ContactSample>& samples);
    /// A collider left the world: its pairs end now, and the sides that saw them begin are
    /// told at the next dispatch.
    void colliderRemoved(std::uint64_t id);
    /// Delivers the queued events, oldest first. Events queued meanwhile wait for the next call.
    void dispatch();
    bool hasQueued() const { return !queue_.empty(); }
    size_t pairCount() const { return pairs_.size(); }
    /// Forgets every pair and queued event (world shutdown).
    void clear();

private:
    struct WeakSide {
        std::weak_ptr<Object> collider, object, bodyObject, rigidbody;
        Rigidbody* rigidbodyRaw = nullptr;  // compared only, never dereferenced
    };
    struct Pair {
        WeakSide a, b;
        bool trigger = false;
        bool enteredA = false, enteredB = false;  // which sides heard the begin
        int missing = 0;                          // steps in a row without a sample
        glm::vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind = Kind::Enter;
        PairKey key;
        bool trigger = false;
        bool tellA = true, tellB = true;  // an end goes only to the sides that heard the begin
        ContactSide a, b;
        glm::vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
        std::vector<std::shared_ptr<Object>> keepAlive;  // the memory the sides point into
    };

    static WeakSide weaken(const ContactSide& s);
    static void refresh(WeakSide& w, const ContactSide& s);
    /// Locks a side; false if its collider or object is gone.
    static bool lock(const WeakSide& w, ContactSide& out, std::vector<std::shared_ptr<Object>>& keep);
    void queue(Kind kind, const PairKey& key, Pair& pair);
    void deliver(Event& e);
    static void deliverTo(const ContactSide& self, const ContactSide& other, const Event& e, bool selfIsA);

    std::map<PairKey, Pair> pairs_;
    std::vector<Event> queue_;
};

}  // namespace eng::physics_detail
