#pragma once
// Internal to the physics module: the Bullet world behind PhysicsWorld and the records that
// tie components to Bullet objects. Components only register and unregister; every change
// reaches Bullet in `flush()`, which runs before each step, after each dispatch and before
// queries, never while Bullet iterates.

#include "engine/physics/bullet_access.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng::physics_detail {

struct BodyRecord;
struct ColliderRecord;

/// Where a Bullet collision object's user pointer leads.
struct ObjectTag {
    /// The body whose compound this is (solids by child index), or the body a trigger rides on.
    BodyRecord* body = nullptr;
    /// Set for an object of the collider's own: a static collider or a trigger.
    ColliderRecord* collider = nullptr;
};

/// Triangle data kept alive for a static mesh shape.
struct MeshData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct ColliderRecord {
    std::uint64_t id = 0;
    Collider* collider = nullptr;  ///< null once unregistered
    std::unique_ptr<MeshData> mesh;
    std::unique_ptr<btCollisionShape> shape;  ///< null for an unusable mesh
    bool built = false;
    bool trigger = false;                            ///< as built
    BodyRecord* body = nullptr;                      ///< owner body, if any
    btTransform local = btTransform::getIdentity();  ///< pose in the body's centre-of-mass frame
    std::unique_ptr<btCollisionObject> object;       ///< static collider or trigger: its own object
    ObjectTag tag;
    bool inWorld = false;
    glm::vec3 lastPos{0.0f};
    glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    /// The collider's transform chain as of lastPos/lastRot (Transform::chainStamp): while it
    /// holds, the pose cannot have changed and is not computed again.
    std::uint64_t lastStamp = 0;
};

struct BodyRecord {
    std::uint64_t id = 0;
    Rigidbody* rigidbody = nullptr;  ///< null once unregistered
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;  ///< compound child i
    std::vector<ColliderRecord*> triggers;
    ObjectTag tag;
    bool inWorld = false;
    bool shapeDirty = true;
    int depth = 0;
    // State as last applied to Bullet.
    bool kinematic = false;
    bool gravity = true;
    float mass = 1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    glm::vec3 com{0.0f};
    glm::vec3 lastPos{0.0f};
    glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    bool poseDirty = false;             ///< set the body from its transform at the next sync
    btVector3 velocityBefore{0, 0, 0};  ///< at the start of the current step
    btVector3 spinBefore{0, 0, 0};
};

struct JointRecord {
    BallJoint* joint = nullptr;  ///< null once unregistered
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    std::uint64_t bodyA = 0, bodyB = 0;  ///< records joined by `constraint`
    bool framesValid = false;
    btTransform frameA, frameB;  ///< in each object's local frame (B: world frame without a body)
    RefBase target;              ///< connectedBody the frames were made for
};

using physics_access::BodyAction;

class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();

    // Registration from components (never touches Bullet).
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addJoint(BallJoint& j);
    void removeJoint(BallJoint& j);
    void bindAction(Rigidbody& rb, BodyAction& action);
    void unbindAction(BodyAction& action);

    /// Brings Bullet up to date with the components (see the file comment).
    void flush();
    /// One fixed step: flush, simulate, write back, dispatch.
    void step(double dt);

    void setGravity(const glm::vec3& g);
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                 const QueryFilter& filter);

    btRigidBody* bulletBody(const Rigidbody& rb) const;
    /// The nearest rigid body at or above `object` that is registered with the world.
    static Rigidbody* owningBody(const GameObject& object);
    /// True while a dispatch is running (changes wait for its end).
    bool dispatching() const { return dispatching_; }

    /// Pairs of a body with its own triggers are never made.
    std::unique_ptr<btOverlapFilterCallback> pairFilter;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    long long steps = 0;
    double lastDt = 0.02;

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<JointRecord>> joints;
    ContactTracker contacts;

private:
    struct ActionBinding {
        BodyAction* action = nullptr;
        Ref<Rigidbody> rigidbody;
        std::uint64_t attachedTo = 0;  ///< body record id, 0 = not attached
    };

    void flushStructure();
    void homeColliders();
    void rebuildShape(BodyRecord& b);
    void createBody(BodyRecord& b);
    void createOwnObject(ColliderRecord& c);
    void removeOwnObject(ColliderRecord& c);
    void deleteDead();
    void sortByDepth();
    void syncBodies();
    void applyKinematic(BodyRecord& b, bool kinematic);
    void applyMass(BodyRecord& b);
    void applyGravity(BodyRecord& b);
    void syncStatics();
    void syncTriggersOf(const BodyRecord& b);
    void pruneJoints();
    void connectJoints();
    void removeConstraint(JointRecord& j);
    void syncActions();
    void detachActionsOf(const BodyRecord& b);
    void writeBack();
    std::vector<ContactSample> sampleContacts() const;
    void dispatchAll();

    BodyRecord* bodyById(std::uint64_t id) const;
    static ColliderRecord* resolve(const ObjectTag* tag, int childIndex);

    std::vector<ActionBinding> actions_;
    // Shapes replaced during a flush, freed at its end once no compound refers to them.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
    std::vector<std::unique_ptr<MeshData>> retiredMeshes_;
    std::vector<BodyRecord*> depthOrder_;
    std::uint64_t nextId_ = 1;
    bool structureDirty_ = false;
    bool dispatching_ = false;
    bool flushing_ = false;
};

/// The world of the running engine.
WorldImpl& currentWorld();

/// See WorldImpl::owningBody.
inline Rigidbody* owningBody(const GameObject& object) { return WorldImpl::owningBody(object); }

/// Kilograms below which a mass counts as this.
inline constexpr float kMinMass = 0.001f;

}  // namespace eng::physics_detail
