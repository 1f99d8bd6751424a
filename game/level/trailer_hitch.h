#pragma once
// The trailer the player hauls, as a body of its own on the truck's fifth wheel. Switched on
// (a hook-up, a level that starts with a trailer, the end of a filling view) it is coupled
// straight behind the truck where the truck stands; switched off it is uncoupled, parked
// and hidden. The stages of a level belong to the truck: the trailer's own trigger contacts
// run none of them. What it strikes counts as the truck's strikes do: a hurdle it hits is a
// hit on the counter, and one struck above `crashHeight` (a crash block, not a barrel) is a
// crash, as it is for the cab's guard. When the truck is put somewhere else (the level's
// start, a bay, an automation move) its trailer is coupled anew straight behind it.
// The coupling clunks as it closes, the air brakes hiss when the rig comes to rest, the
// trailer's tail lights burn while the truck's lights do, and its landing legs are wound up
// while it is coupled and stand down while it is parked.

#include "engine/audio/audio.h"
#include "engine/core/component.h"

#include <glm/glm.hpp>

class ColliderScript;
class Trailer;
class VehicleController;

/// Put it on the trailer's object after its Rigidbody, collider and Trailer. Fields:
/// `truck` (the player truck's VehicleController), `crashGuard` (the ColliderScript of the
/// truck's guard, which plays the crash), `crashHeight` (metres above the trailer's base
/// from which a hurdle strike is a crash, 1.7: the height of the cab's guard), `clunk` and
/// `hiss` (the coupling's and the air brakes' sounds), `lights` (the trailer's tail lights),
/// `truckLights` (the truck's lights they follow), `landingLegs` (the legs, standing on the
/// ground at their own place), `legsRaise` (metres the legs are wound up while coupled, 0.5).
class TrailerHitch : public eng::Component {
    ENG_COMPONENT(TrailerHitch)
public:
    eng::Ref<VehicleController> truck;
    eng::Ref<ColliderScript> crashGuard;
    float crashHeight = 1.7f;
    eng::Ref<eng::AudioSource> clunk;
    eng::Ref<eng::AudioSource> hiss;
    eng::Ref<eng::GameObject> lights;
    eng::Ref<eng::GameObject> truckLights;
    eng::Ref<eng::GameObject> landingLegs;
    float legsRaise = 0.5f;

    void reflect(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    int executionOrder() const override { return -20; }  // before the truck and its driver
    void OnCollisionEnter(eng::Collision& collision) override;

    /// Solid contacts the trailer has begun since the scene started: walls, posts, traffic,
    /// hurdles (its wheels roll on rays, so the ground is not among them).
    int strikes() const { return strikes_; }

    /// The rig counts as under way above this speed (m/s), and as come to rest below the
    /// second: the air brakes hiss once between the two.
    static constexpr float kUnderWaySpeed = 2.0f;
    static constexpr float kAtRestSpeed = 0.3f;
    /// Kingpin this far (metres) from the fifth wheel: the truck was moved, not driven.
    static constexpr float kMovedGap = 1.0f;

private:
    Trailer* ownTrailer() const;

    void showCoupling(bool coupled);

    int strikes_ = 0;
    bool underWay_ = false;
    glm::vec3 legsDown_{0.0f};
    bool legsKnown_ = false;
};
