#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/FreshOnCopy.h"
#include "engine/physics/PoseRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btVector3;

namespace vb {

class Collider;
class PhysicsWorld;

/// How AddForce, AddTorque and AddForceAtPosition apply their vector (v: velocity, or angular velocity with
/// the inertia in place of the mass).
enum class ForceMode {
  Force,          ///< mass-dependent, over the step: change of v = F / m × step
  Acceleration,   ///< mass-independent, over the step: change of v = a × step
  Impulse,        ///< mass-dependent, at once: change of v = J / m
  VelocityChange, ///< mass-independent, at once: change of v = the vector
};

/// World axes along which a body may not move or about which it may not turn; combine with `|`.
enum class RigidBodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 0,
  FreezePositionY = 1u << 1,
  FreezePositionZ = 1u << 2,
  FreezeRotationX = 1u << 3,
  FreezeRotationY = 1u << 4,
  FreezeRotationZ = 1u << 5,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

/// Union of two sets of locks.
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
  return static_cast<RigidBodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
/// True when every lock of `locks` is set in `constraints`.
constexpr bool HasAll(RigidBodyConstraints constraints, RigidBodyConstraints locks) {
  return (static_cast<uint32_t>(constraints) & static_cast<uint32_t>(locks)) == static_cast<uint32_t>(locks);
}

/// A body the physics world moves: mass, drag, velocities, forces, per-axis locks and sleep. The solid colliders
/// on its entity and on descendants (up to the next body down) make up its shape; its origin is the entity's
/// position, which is also its centre of mass, and a compound's inertia is that of its bounding box. It joins the
/// current PhysicsWorld when enabled and leaves it, with its colliders, when disabled, deactivated or destroyed.
/// Its entity's transform follows the simulation after every step (and is drawn between the last two steps'
/// poses, see Transform::drawnPosition), and a transform moved by game code teleports the body (a kinematic one
/// is swept there instead).
class RigidBody : public Component {
public:
  RigidBody();
  ~RigidBody() override;

  /// Mass in kilograms; must be positive. Ignored while kinematic.
  float mass() const { return _mass; }
  void SetMass(float mass);
  /// Linear damping: each step the velocity is divided by (1 + drag × step).
  float drag() const { return _drag; }
  void SetDrag(float drag);
  /// Angular damping, applied like drag to the angular velocity.
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);
  /// Whether the world's gravity pulls the body.
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  /// A kinematic body is moved only by game code (its transform, MovePosition) and pushes dynamic bodies;
  /// forces do not move it.
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool isKinematic);
  /// Locked world axes of movement and rotation.
  RigidBodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidBodyConstraints constraints);
  /// Upper bound of the angular speed in radians per second, enforced every step.
  float maxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float maxAngularVelocity);

  /// World velocity in units per second.
  Vec3 velocity() const;
  /// Sets the velocity (locked axes stay still); a non-zero velocity wakes the body.
  void SetVelocity(const Vec3& velocity);
  /// World angular velocity in radians per second.
  Vec3 angularVelocity() const;
  /// Sets the angular velocity (locked axes stay still); a non-zero one wakes the body.
  void SetAngularVelocity(const Vec3& angularVelocity);

  /// The body's position in the simulation.
  Vec3 position() const;
  /// Teleports the body (and its transform) there, keeping its velocity; does not wake it.
  void SetPosition(const Vec3& position);
  /// The body's rotation in the simulation.
  Quat rotation() const;
  /// Teleports the body (and its transform) to this rotation; does not wake it.
  void SetRotation(const Quat& rotation);
  /// Moves the body there during the next step: a kinematic body sweeps there and pushes what is in the way,
  /// a dynamic one is teleported.
  void MovePosition(const Vec3& position);
  /// Turns the body during the next step, as MovePosition does.
  void MoveRotation(const Quat& rotation);

  /// Stops the body and lets it rest until a force, a new velocity, a collision or WakeUp moves it.
  void Sleep();
  /// Lets a resting body move again.
  void WakeUp();
  /// True while the body rests (put to sleep, or still long enough).
  bool IsSleeping() const;

  /// Pushes the body through its centre of mass; see ForceMode. Wakes it.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// AddForce with the vector given in the body's own axes.
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Turns the body about world axes; the mass-independent modes divide out the inertia. Wakes it.
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// Pushes the body at a world point, which also turns it. Wakes it.
  void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class Collider;
  friend class ContactTracker;
  friend class DynamicsWorld;
  friend class PhysicsWorld;
  friend Collider* ColliderOf(const btCollisionObject& object, int childIndex);

  /// The Bullet side of a live body; a copy of the component starts with a fresh one.
  struct Runtime {
    Runtime();
    ~Runtime();
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> compound; ///< the shape, when the colliders are not one centred shape
    PhysicsWorld* world = nullptr;              ///< the world this body registered with
    std::vector<Collider*> colliders;           ///< solid colliders making up the shape, in child order
    PoseRecord synced;                          ///< the transform pose the simulation last agreed with
    Vec3 velocityAtStep;                        ///< velocity when the step began, before contacts changed it
    bool wanted = false;                        ///< enabled on an active entity
    bool pending = false;                       ///< queued for the world's next structural pass
    bool inSimulation = false;                  ///< simulated (or about to be, once its shape is built)
    bool inBullet = false;                      ///< added to the Bullet world
    bool shapeDirty = false;                    ///< shape, mass or kind must be rebuilt before the next step
    bool boundsStale = false;                   ///< the pose was set directly; Bullet's bounds must follow
    bool awakeAtStep = false;                   ///< the body was awake when the step began
  };

  btRigidBody& bullet() const { return *_runtime->body; }
  bool AcceptsForces() const { return _runtime->wanted && !_isKinematic; }
  Vec3 WorldGravity() const;
  btVector3 WorldInertiaTimes(const btVector3& vector) const;
  void Place(const Vec3& position, const Quat& rotation, bool teleport);
  void PlaceInBullet(bool teleport);
  void MarkShapeDirty();
  void ApplyKind();
  void ApplyMass();
  void ApplyGravity();
  void ApplyConstraints();

  // Driven by the PhysicsWorld.
  bool Reconcile();
  void RebuildShape();
  btCollisionShape* BuildShape();
  void LeaveBullet();
  void ForgetWorld();
  void AttachCollider(Collider& collider);
  void DetachCollider(Collider& collider);
  Collider* ColliderAt(int childIndex) const;
  void SyncIn();
  void WriteBack();
  void LimitVelocities(float timeStep);

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  RigidBodyConstraints _constraints = RigidBodyConstraints::None;
  float _maxAngularVelocity = 7.0f;
  FreshOnCopy<Runtime> _runtime;
};

} // namespace vb
