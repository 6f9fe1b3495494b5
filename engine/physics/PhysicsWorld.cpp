#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Entity.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace vb {
namespace {

PhysicsWorld* g_current = nullptr;

// Rays are cut to this length: Bullet's hit fraction is a float, so a longer segment would blur distances.
constexpr float MAX_RAY_LENGTH = 10000.0f;

// A match touches a few dozen pairs at a time; Bullet's default pools (4096 each, 3.6 MB written at start)
// mostly sit unused, and it falls back to the heap when a pool runs out.
constexpr int POOL_SIZE = 256;

btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = POOL_SIZE;
  info.m_defaultMaxCollisionAlgorithmPoolSize = POOL_SIZE;
  return info;
}

} // namespace

PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<DynamicsWorld>(*_dispatcher, *_broadphase, *_solver, *_configuration, _layers)),
      _contacts(std::make_unique<ContactTracker>(*_dispatcher)),
      _previous(g_current) {
  _dynamics->setGravity(ToBullet(_gravity));
  g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Bodies first: their compounds point at the colliders' shapes.
  for (RigidBody* body : _memberBodies) body->ForgetWorld();
  for (Collider* collider : _memberColliders) collider->ForgetWorld();
  if (g_current == this) g_current = _previous;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  _gravity = gravity;
  _dynamics->setGravity(ToBullet(gravity));
  // Bullet's own setter skips resting bodies.
  for (RigidBody* body : _memberBodies) body->ApplyGravity();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!_layers.SetIgnored(layerA, layerB, ignore)) return;
  _filtersDirty = true;
  _dirty = true;
}

// ---- membership -----------------------------------------------------------------------------------------------------

void PhysicsWorld::Enlist(RigidBody& body) {
  RigidBody::Runtime& runtime = *body._runtime;
  if (!runtime.world) {
    runtime.world = this;
    _memberBodies.push_back(&body);
  }
  if (!runtime.pending) {
    runtime.pending = true;
    _pendingBodies.push_back(&body);
  }
  _dirty = true;
}

void PhysicsWorld::Enlist(Collider& collider) {
  Collider::Runtime& runtime = *collider._runtime;
  if (!runtime.world) {
    runtime.world = this;
    _memberColliders.push_back(&collider);
  }
  if (!runtime.pending) {
    runtime.pending = true;
    _pendingColliders.push_back(&collider);
  }
  _dirty = true;
}

// A destroyed component's Bullet objects go at once: the component is freed right after.
void PhysicsWorld::Forget(RigidBody& body) {
  body.LeaveBullet();
  std::erase(_memberBodies, &body);
  std::erase(_pendingBodies, &body);
  std::erase(_bodies, &body);
  for (Collider* collider : _memberColliders) {
    if (collider->attachedRigidbody() != &body) continue;
    collider->Leave();
    Enlist(*collider);
  }
  body.ForgetWorld();
}

void PhysicsWorld::Forget(Collider& collider) {
  collider.Leave();
  std::erase(_memberColliders, &collider);
  std::erase(_pendingColliders, &collider);
  collider.ForgetWorld();
}

void PhysicsWorld::AddStandalone(Collider& collider) {
  _dynamics->addCollisionObject(collider._runtime->object.get());
  _standalone.push_back(&collider);
}

void PhysicsWorld::RemoveStandalone(Collider& collider) {
  _dynamics->removeCollisionObject(collider._runtime->object.get());
  std::erase(_standalone, &collider);
}

void PhysicsWorld::EnlistColliders(RigidBody& body) {
  for (Collider* collider : body.entity().GetComponentsInChildren<Collider>(true))
    if (collider->_runtime->world == this) Enlist(*collider);
}

void PhysicsWorld::ApplyPending() {
  if (!_dirty) return;
  ReconcileBodies();
  ReconcileColliders();
  for (RigidBody* body : _bodies)
    if (body->_runtime->shapeDirty) body->RebuildShape();
  if (_filtersDirty) RefreshFilters();
  _dirty = false;
}

// Bodies go first: where a collider belongs depends on whether its body is simulated.
void PhysicsWorld::ReconcileBodies() {
  for (size_t i = 0; i < _pendingBodies.size(); ++i) {
    RigidBody& body = *_pendingBodies[i];
    body._runtime->pending = false;
    if (!body.Reconcile()) continue;
    if (body._runtime->inSimulation)
      _bodies.push_back(&body);
    else
      std::erase(_bodies, &body);
    EnlistColliders(body);
  }
  _pendingBodies.clear();
}

void PhysicsWorld::ReconcileColliders() {
  for (size_t i = 0; i < _pendingColliders.size(); ++i) {
    Collider& collider = *_pendingColliders[i];
    collider._runtime->pending = false;
    collider.Reconcile();
  }
  _pendingColliders.clear();
}

// Re-filing every object makes the broadphase ask the layer matrix again for each pair.
void PhysicsWorld::RefreshFilters() {
  for (RigidBody* body : _bodies) _dynamics->refreshBroadphaseProxy(&body->bullet());
  for (Collider* collider : _standalone) _dynamics->refreshBroadphaseProxy(collider->_runtime->object.get());
  _filtersDirty = false;
}

// ---- stepping ---------------------------------------------------------------------------------------------------------

void PhysicsWorld::SyncIn() {
  for (RigidBody* body : _bodies) body->SyncIn();
  for (Collider* collider : _standalone) collider->SyncIn(*_dynamics);
}

void PhysicsWorld::WriteBack() {
  for (RigidBody* body : _bodies) body->WriteBack();
}

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) {
  ApplyPending();
  SyncIn();
  // No sub-steps and no interpolation: one Bullet step per fixed step.
  _dynamics->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
  WriteBack();
  _boundsStale = true;
  _delivering = true;
  _contacts->Process();
  _delivering = false;
  ApplyPending();
}

// ---- queries ----------------------------------------------------------------------------------------------------------

void PhysicsWorld::PrepareQuery() {
  if (_delivering) return;
  ApplyPending();
  SyncIn();
  if (_boundsStale) {
    _dynamics->updateAabbs();
    _boundsStale = false;
  }
}

void PhysicsWorld::CastRay(const Ray& ray, float length, RayQuery& query) {
  PrepareQuery();
  _dynamics->rayTest(ToBullet(ray.origin), ToBullet(ray.GetPoint(length)), query);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask, bool includeTriggers) {
  const float length = std::min(maxDistance, MAX_RAY_LENGTH);
  if (!(length > 0.0f)) return false;
  RayQuery query(ray, length, layerMask, includeTriggers, false);
  CastRay(ray, length, query);
  if (query.hits().empty()) return false;
  hit = query.hits().front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, bool includeTriggers) {
  const float length = std::min(maxDistance, MAX_RAY_LENGTH);
  if (!(length > 0.0f)) return {};
  RayQuery query(ray, length, layerMask, includeTriggers, true);
  CastRay(ray, length, query);
  return std::move(query.hits());
}

} // namespace vb
