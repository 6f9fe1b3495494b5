#include "engine/physics/RigidBody.h"

#include "engine/core/Assert.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

// Bullet's defaults (0.8 units/s, 1 rad/s for two seconds) would stop a slowly rolling ball; these let it roll out.
constexpr float SLEEP_LINEAR_SPEED = 0.05f;
constexpr float SLEEP_ANGULAR_SPEED = 0.05f;
// A body without solid colliders turns like a solid ball one unit across: 2/5 m r^2 with r = 0.5.
constexpr float BARE_INERTIA_PER_MASS = 0.1f;

btCollisionShape& EmptyShape() {
  static btEmptyShape shape;
  return shape;
}

bool IsInstant(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
bool IgnoresMass(ForceMode mode) { return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange; }

/// 0 on a locked axis, 1 on a free one.
btVector3 FreeAxes(RigidBodyConstraints constraints, RigidBodyConstraints x, RigidBodyConstraints y, RigidBodyConstraints z) {
  auto free = [constraints](RigidBodyConstraints axis) { return HasAll(constraints, axis) ? 0.0f : 1.0f; };
  return {free(x), free(y), free(z)};
}

bool IsIdentity(const btTransform& pose) {
  return pose.getOrigin().isZero() && pose.getRotation() == btQuaternion::getIdentity();
}

} // namespace

RigidBody::Runtime::Runtime() {
  body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &EmptyShape()));
  body->setSleepingThresholds(SLEEP_LINEAR_SPEED, SLEEP_ANGULAR_SPEED);
}

RigidBody::Runtime::~Runtime() = default;

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

// ---- settings ------------------------------------------------------------------------------------------------

void RigidBody::SetMass(float mass) {
  VB_REQUIRE(mass > 0.0f, "a body's mass must be positive");
  _mass = mass;
  ApplyMass();
}

void RigidBody::SetDrag(float drag) { _drag = std::max(0.0f, drag); }
void RigidBody::SetAngularDrag(float angularDrag) { _angularDrag = std::max(0.0f, angularDrag); }
void RigidBody::SetMaxAngularVelocity(float maxAngularVelocity) { _maxAngularVelocity = std::max(0.0f, maxAngularVelocity); }

void RigidBody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  ApplyGravity();
}

void RigidBody::SetIsKinematic(bool isKinematic) {
  if (_isKinematic == isKinematic) return;
  _isKinematic = isKinematic;
  // Bullet files static, kinematic and dynamic bodies apart, so the body is re-added.
  MarkShapeDirty();
}

void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
  _constraints = constraints;
  ApplyConstraints();
}

void RigidBody::ApplyKind() {
  btRigidBody& body = bullet();
  const int flags = body.getCollisionFlags();
  if (_isKinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  }
}

void RigidBody::ApplyMass() {
  btRigidBody& body = bullet();
  if (_isKinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia = btVector3(1, 1, 1) * (_mass * BARE_INERTIA_PER_MASS);
    btCollisionShape* shape = body.getCollisionShape();
    if (shape != &EmptyShape()) shape->calculateLocalInertia(_mass, inertia);
    body.setMassProps(_mass, inertia);
  }
  body.updateInertiaTensor();
}

void RigidBody::ApplyGravity() {
  const bool falls = _useGravity && !_isKinematic;
  // No gyroscopic term: a spinning body keeps its spin axis, and Bullet's term would also turn it about locked axes.
  bullet().setFlags(falls ? 0 : BT_DISABLE_WORLD_GRAVITY);
  bullet().setGravity(falls ? ToBullet(WorldGravity()) : btVector3(0, 0, 0));
}

void RigidBody::ApplyConstraints() {
  using C = RigidBodyConstraints;
  btRigidBody& body = bullet();
  body.setLinearFactor(FreeAxes(_constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
  body.setAngularFactor(FreeAxes(_constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
}

Vec3 RigidBody::WorldGravity() const { return _runtime->world ? _runtime->world->gravity() : PhysicsWorld::DEFAULT_GRAVITY; }

// ---- motion ---------------------------------------------------------------------------------------------------

Vec3 RigidBody::velocity() const { return FromBullet(bullet().getLinearVelocity()); }

void RigidBody::SetVelocity(const Vec3& velocity) {
  bullet().setLinearVelocity(ToBullet(velocity) * bullet().getLinearFactor());
  if (velocity.sqrMagnitude() > 0.0f) bullet().activate();
}

Vec3 RigidBody::angularVelocity() const { return FromBullet(bullet().getAngularVelocity()); }

void RigidBody::SetAngularVelocity(const Vec3& angularVelocity) {
  bullet().setAngularVelocity(ToBullet(angularVelocity) * bullet().getAngularFactor());
  if (angularVelocity.sqrMagnitude() > 0.0f) bullet().activate();
}

Vec3 RigidBody::position() const {
  return _runtime->inBullet ? FromBullet(bullet().getWorldTransform().getOrigin()) : transform().position();
}

Quat RigidBody::rotation() const {
  return _runtime->inBullet ? FromBullet(bullet().getWorldTransform().getRotation()) : transform().rotation();
}

void RigidBody::SetPosition(const Vec3& position) { Place(position, rotation(), true); }
void RigidBody::SetRotation(const Quat& rotation) { Place(position(), rotation, true); }
void RigidBody::MovePosition(const Vec3& position) { Place(position, rotation(), false); }
void RigidBody::MoveRotation(const Quat& rotation) { Place(position(), rotation, false); }

void RigidBody::Place(const Vec3& position, const Quat& rotation, bool teleport) {
  transform().SetPositionAndRotation(position, rotation);
  PlaceInBullet(teleport);
}

void RigidBody::PlaceInBullet(bool teleport) {
  _runtime->synced.Take(transform());
  const btTransform pose = ToBullet(transform().position(), transform().rotation());
  btRigidBody& body = bullet();
  body.setWorldTransform(pose);
  // A kinematic body that moves keeps the step's start pose, from which Bullet derives its velocity.
  if (teleport || !_isKinematic) body.setInterpolationWorldTransform(pose);
  _runtime->boundsStale = true;
}

void RigidBody::Sleep() {
  if (_isKinematic) return;
  btRigidBody& body = bullet();
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.clearForces();
  body.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() { bullet().activate(); }

bool RigidBody::IsSleeping() const { return bullet().getActivationState() == ISLAND_SLEEPING; }

// ---- forces -----------------------------------------------------------------------------------------------------
// Forces gather in Bullet's accumulators and act over the next step; impulses change the velocity at once.
// A push wakes a sleeping body, but an awake one keeps counting its time at rest: a steady push that moves
// nothing (extra pull on a ball lying on the floor) lets it fall asleep.

namespace {

void Wake(btRigidBody& body) {
  if (!body.isActive()) body.activate();
}

} // namespace

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
  if (!AcceptsForces()) return;
  btRigidBody& body = bullet();
  const btVector3 push = ToBullet(IgnoresMass(mode) ? force * _mass : force);
  if (IsInstant(mode))
    body.applyCentralImpulse(push);
  else
    body.applyCentralForce(push);
  Wake(body);
}

void RigidBody::AddRelativeForce(const Vec3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!AcceptsForces()) return;
  btRigidBody& body = bullet();
  const btVector3 turn = IgnoresMass(mode) ? WorldInertiaTimes(ToBullet(torque)) : ToBullet(torque);
  if (IsInstant(mode))
    body.applyTorqueImpulse(turn);
  else
    body.applyTorque(turn);
  Wake(body);
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  if (!AcceptsForces()) return;
  btRigidBody& body = bullet();
  const btVector3 push = ToBullet(IgnoresMass(mode) ? force * _mass : force);
  const btVector3 arm = ToBullet(position) - body.getCenterOfMassPosition();
  if (IsInstant(mode))
    body.applyImpulse(push, arm);
  else
    body.applyForce(push, arm);
  Wake(body);
}

btVector3 RigidBody::WorldInertiaTimes(const btVector3& vector) const {
  const btMatrix3x3& basis = bullet().getWorldTransform().getBasis();
  return basis * ((basis.transpose() * vector) * bullet().getLocalInertia());
}

// ---- lifecycle ----------------------------------------------------------------------------------------------------

void RigidBody::OnEnable() {
  _runtime->wanted = true;
  if (PhysicsWorld* world = _runtime->world ? _runtime->world : PhysicsWorld::Current()) world->Enlist(*this);
}

void RigidBody::OnDisable() {
  _runtime->wanted = false;
  if (_runtime->world) _runtime->world->Enlist(*this);
}

void RigidBody::OnDestroy() {
  if (_runtime->world) _runtime->world->Forget(*this);
}

void RigidBody::MarkShapeDirty() {
  _runtime->shapeDirty = true;
  if (_runtime->world) _runtime->world->MarkDirty();
}

bool RigidBody::Reconcile() {
  Runtime& runtime = *_runtime;
  if (runtime.wanted == runtime.inSimulation) return false;
  runtime.inSimulation = runtime.wanted;
  if (runtime.inSimulation) {
    runtime.shapeDirty = true;
    PlaceInBullet(true);
  } else {
    LeaveBullet();
    bullet().clearForces();
  }
  return true;
}

void RigidBody::RebuildShape() {
  LeaveBullet();
  btRigidBody& body = bullet();
  body.setCollisionShape(BuildShape());
  ApplyKind();
  ApplyMass();
  ApplyGravity();
  ApplyConstraints();
  body.setUserPointer(this);
  body.setUserIndex(entity().layer());
  _runtime->world->dynamics().addRigidBody(&body);
  _runtime->inBullet = true;
  _runtime->shapeDirty = false;
}

btCollisionShape* RigidBody::BuildShape() {
  Runtime& runtime = *_runtime;
  runtime.compound.reset();
  if (runtime.colliders.empty()) return &EmptyShape();
  // One collider centred on the body is used as it is; anything else goes into a compound.
  if (runtime.colliders.size() == 1 && IsIdentity(runtime.colliders[0]->PoseInBody(*this))) return runtime.colliders[0]->shape();
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(runtime.colliders.size()));
  for (Collider* collider : runtime.colliders) compound->addChildShape(collider->PoseInBody(*this), collider->shape());
  runtime.compound = std::move(compound);
  return runtime.compound.get();
}

void RigidBody::LeaveBullet() {
  if (!_runtime->inBullet) return;
  _runtime->world->dynamics().removeRigidBody(&bullet());
  _runtime->inBullet = false;
}

void RigidBody::ForgetWorld() {
  LeaveBullet();
  Runtime& runtime = *_runtime;
  bullet().setCollisionShape(&EmptyShape());
  runtime.compound.reset();
  runtime.colliders.clear();
  runtime.world = nullptr;
  runtime.pending = false;
  runtime.inSimulation = false;
}

void RigidBody::AttachCollider(Collider& collider) {
  LeaveBullet();
  _runtime->colliders.push_back(&collider);
  MarkShapeDirty();
}

void RigidBody::DetachCollider(Collider& collider) {
  // Out of Bullet first: the collider's shape is about to go while the compound still points at it.
  LeaveBullet();
  std::erase(_runtime->colliders, &collider);
  MarkShapeDirty();
}

Collider* RigidBody::ColliderAt(int childIndex) const {
  const std::vector<Collider*>& colliders = _runtime->colliders;
  if (colliders.size() == 1) return colliders[0];
  return childIndex >= 0 && static_cast<size_t>(childIndex) < colliders.size() ? colliders[static_cast<size_t>(childIndex)]
                                                                               : nullptr;
}

// ---- per step ---------------------------------------------------------------------------------------------------

void RigidBody::SyncIn() {
  Runtime& runtime = *_runtime;
  btRigidBody& body = bullet();
  DynamicsWorld& dynamics = runtime.world->dynamics();
  if (!runtime.synced.Matches(transform())) {
    PlaceInBullet(false);
    body.activate();
  }
  if (runtime.boundsStale) {
    dynamics.updateSingleAabb(&body);
    runtime.boundsStale = false;
  }
  FollowLayer(dynamics, body, entity().layer());
  runtime.awakeAtStep = body.isActive();
  runtime.velocityAtStep = FromBullet(body.getLinearVelocity());
}

void RigidBody::WriteBack() {
  btRigidBody& body = bullet();
  if (_isKinematic || !(_runtime->awakeAtStep || body.isActive())) return;
  const btTransform& pose = body.getWorldTransform();
  // The pose the step began from (the simulation agreed with it, or placed the body there), for drawing.
  const PoseRecord from = _runtime->synced;
  transform().SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
  _runtime->synced.Take(transform());
  transform().RecordStepMotion(from.position(), from.rotation(), World::Current().time().fixedTime);
}

void RigidBody::LimitVelocities(float timeStep) {
  btRigidBody& body = bullet();
  // Bullet adds a torque's turn without the angular factor; masking the solved velocities keeps every lock exact.
  const btVector3 linear = body.getLinearVelocity() * body.getLinearFactor() / (1.0f + _drag * timeStep);
  btVector3 angular = body.getAngularVelocity() * body.getAngularFactor() / (1.0f + _angularDrag * timeStep);
  const float speedSquared = angular.length2();
  if (speedSquared > _maxAngularVelocity * _maxAngularVelocity) angular *= _maxAngularVelocity / std::sqrt(speedSquared);
  body.setLinearVelocity(linear);
  body.setAngularVelocity(angular);
}

} // namespace vb
