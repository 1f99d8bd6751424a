#pragma once
// A semi-trailer: a body on its own rear axles whose front rests on a truck's fifth wheel.
// Coupled, it rides on a BallJoint to the truck (yaw free, pitch and roll limited) and
// brakes with the truck; uncoupled, it is parked: frozen where it stands.

#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class VehicleController;
namespace eng {
class BallJoint;
class Rigidbody;
class WheelRays;
}  // namespace eng

/// Put it on the trailer's object, with a Rigidbody (about 6 t, centre of mass between the
/// kingpin and the axles) and a solid collider. A trailer placed in a scene with an enabled
/// BallJoint whose `connectedBody` is a truck's starts coupled.
///
/// Fields, in order: `kingpin` (the coupling pin, local, metres: (0, 1.35, 0)), `axles`
/// (local z of each axle, −7.6 and −8.9), `trackWidth` (2.05), `wheelRadius` (0.5),
/// `wheelMountHeight` (0.85), `wheelModels` (optional, left then right of each axle),
/// `brakeForce` (N over all its wheels at full brake, 45000), `pitchLimit` and `rollLimit`
/// (degrees the trailer may tip against the truck, 20 and 6), `jackknifeLimit` (degrees the
/// trailer may swing either way against the truck before the hitch stops it, 80: short of the
/// trailer's nose reaching the cab).
class Trailer : public eng::Component {
    ENG_COMPONENT(Trailer)
public:
    Trailer();
    ~Trailer() override;

    glm::vec3 kingpin{0.0f, 1.35f, 0.0f};
    std::vector<float> axles{-7.6f, -8.9f};
    float trackWidth = 2.05f;
    float wheelRadius = 0.5f;
    float wheelMountHeight = 0.85f;
    std::vector<eng::Ref<eng::GameObject>> wheelModels;
    float brakeForce = 45000.0f;
    float pitchLimit = 20.0f;
    float rollLimit = 6.0f;
    float jackknifeLimit = 80.0f;

    /// The body of the truck it is coupled to, or null while parked.
    eng::Rigidbody* coupledBody() const;
    bool coupled() const { return coupledBody() != nullptr; }
    /// Degrees the trailer's heading is turned against its truck's about the up axis, signed
    /// as a turn about world +y; 0 while parked.
    float hitchAngle() const;

    void reflect(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    // The truck owns the hitch: it couples and uncouples the trailer and tells it, every
    // step, how hard it brakes. The trailer never calls back into the truck.
    friend class VehicleController;
    /// Joins the trailer to the truck's body where it stands (VehicleController::attachTrailer places it
    /// first).
    void couple(eng::Rigidbody& truckBody);
    void uncouple();
    /// The truck's brake share in this step and whether it holds; the trailer brakes alike.
    void followTruck(float appliedBrake, bool holding);
    void park();
    eng::BallJoint* joint() const;

    std::unique_ptr<eng::WheelRays> wheels_;
    eng::Ref<eng::Rigidbody> body_;
    bool told_ = false;  ///< no brakes before the truck has said how hard
    float truckBrake_ = 0.0f;
    bool truckHolding_ = false;
};
