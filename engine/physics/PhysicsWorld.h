#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;

namespace vb {

class Collider;
class ContactTracker;
class DynamicsWorld;
class RayQuery;
class RigidBody;

/// The rigid-body simulation: one Bullet dynamics world, stepped once per fixed step of the frame loop.
/// Whoever sets up the game makes one and registers it (`world.AddSystem(physics)`); bodies and colliders
/// join the current one when they are enabled. A step syncs transforms that game code moved into Bullet,
/// steps Bullet by the fixed step, writes the bodies' poses back to their transforms and then delivers the
/// step's contacts and triggers. Changes to the simulation's make-up (bodies and colliders joining, leaving or
/// changing shape) are gathered and applied before the next step or query, never during delivery.
class PhysicsWorld final : public EngineSystem {
public:
  /// Gravity of a new world.
  static constexpr Vec3 DEFAULT_GRAVITY{0.0f, -9.81f, 0.0f};

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The most recently made physics world that still exists, or null.
  static PhysicsWorld* Current();

  /// Acceleration of every body that uses gravity.
  Vec3 gravity() const { return _gravity; }
  /// Sets the gravity of every body that uses it, resting ones included.
  void SetGravity(const Vec3& gravity);

  /// Stops (or restarts) collisions and triggers between two layers (0..31).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  /// True when the two layers do not collide.
  bool GetIgnoreLayerCollision(int layerA, int layerB) const { return _layers.Ignores(layerA, layerB); }

  /// The nearest collider on the masked layers that the ray meets within maxDistance (triggers only when asked).
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask, bool includeTriggers);
  /// Every such collider, one hit each, in no particular order.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, bool includeTriggers);

  /// One fixed step: sync, step Bullet, write poses back, deliver contacts, apply what the callbacks changed.
  void PhysicsStep(float fixedDeltaTime) override;

private:
  friend class Collider;
  friend class RigidBody;

  void Enlist(RigidBody& body);
  void Enlist(Collider& collider);
  void Forget(RigidBody& body);
  void Forget(Collider& collider);
  void MarkDirty() { _dirty = true; }
  void AddStandalone(Collider& collider);
  void RemoveStandalone(Collider& collider);
  void EnlistColliders(RigidBody& body);
  DynamicsWorld& dynamics() { return *_dynamics; }
  ContactTracker& contacts() { return *_contacts; }

  void ApplyPending();
  void ReconcileBodies();
  void ReconcileColliders();
  void RefreshFilters();
  void SyncIn();
  void WriteBack();
  void PrepareQuery();
  void CastRay(const Ray& ray, float maxDistance, RayQuery& query);

  Vec3 _gravity = DEFAULT_GRAVITY;
  LayerMatrix _layers;
  std::unique_ptr<btCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btConstraintSolver> _solver;
  std::unique_ptr<DynamicsWorld> _dynamics;
  std::unique_ptr<ContactTracker> _contacts;
  std::vector<RigidBody*> _memberBodies;    ///< every live body registered with this world
  std::vector<Collider*> _memberColliders;  ///< every live collider registered with this world
  std::vector<RigidBody*> _bodies;          ///< bodies in the simulation
  std::vector<Collider*> _standalone;       ///< colliders with a Bullet object of their own
  std::vector<RigidBody*> _pendingBodies;   ///< bodies whose membership must be looked at
  std::vector<Collider*> _pendingColliders; ///< colliders whose membership or shape must be looked at
  bool _dirty = false;                      ///< something above is pending, or a body's shape must be rebuilt
  bool _filtersDirty = false;               ///< the layer matrix changed
  bool _delivering = false;                 ///< contacts are being delivered: Bullet's make-up must not change
  bool _boundsStale = false;                ///< bodies moved since Bullet last updated their bounds
  PhysicsWorld* _previous = nullptr;
};

} // namespace vb
