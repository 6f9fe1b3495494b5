#include "engine/physics/Collider.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace vb {
namespace {

Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

/// The entities whose listeners hear this collider's contacts: the body's entity, then the collider's own.
template <class Fn>
void ForEachCarrier(const Entity& own, const RigidBody* body, Fn&& fn) {
  if (body && &body->entity() != &own) fn(body->entity());
  fn(own);
}

// Counts the colliders made, so contacts run in the order the colliders were made, whatever identities the
// object table hands out (it reuses the slots of freed objects).
uint64_t g_collidersMade = 0;

} // namespace

Collider::Runtime::Runtime() : order(++g_collidersMade) {}
Collider::Runtime::~Runtime() = default;

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) return;
  _isTrigger = isTrigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  _center = center;
  ShapeChanged();
}

void Collider::SetMaterial(std::shared_ptr<PhysicsMaterial> material) { _material = std::move(material); }

void Collider::ShapeChanged() {
  _runtime->rebuild = true;
  if (_runtime->world) _runtime->world->Enlist(*this);
}

void Collider::OnEnable() {
  _runtime->wanted = true;
  if (PhysicsWorld* world = _runtime->world ? _runtime->world : PhysicsWorld::Current()) world->Enlist(*this);
}

void Collider::OnDisable() {
  _runtime->wanted = false;
  if (_runtime->world) _runtime->world->Enlist(*this);
}

void Collider::OnDestroy() {
  if (_runtime->world) _runtime->world->Forget(*this);
}

RigidBody* Collider::FindBody() const {
  if (!canJoinBody()) return nullptr;
  RigidBody* body = entity().GetComponentInParent<RigidBody>();
  return body && !body->isDestroying() ? body : nullptr;
}

btTransform Collider::PoseInBody(const RigidBody& body) const {
  const Transform& own = transform();
  if (&body.entity() == &entity()) return ToBullet(Vec3::Scale(_center, own.lossyScale()), Quat::identity());
  const Quat toBody = Quat::Inverse(body.transform().rotation());
  return ToBullet(toBody * (own.TransformPoint(_center) - body.transform().position()), toBody * own.rotation());
}

btTransform Collider::WorldPose() const { return ToBullet(transform().TransformPoint(_center), transform().rotation()); }

// ---- membership ---------------------------------------------------------------------------------------------------

void Collider::Reconcile() {
  Runtime& runtime = *_runtime;
  RigidBody* body = runtime.wanted ? FindBody() : nullptr;
  const bool simulated = runtime.wanted && (!body || body->_runtime->inSimulation);
  Placement placement = Placement::Out;
  if (simulated) placement = body && !_isTrigger ? Placement::InBody : Placement::Standalone;
  if (placement == runtime.placement && body == runtime.body && !runtime.rebuild) return;
  Leave();
  runtime.rebuild = false;
  if (placement != Placement::Out) Enter(placement, body);
}

void Collider::Enter(Placement placement, RigidBody* body) {
  Runtime& runtime = *_runtime;
  runtime.shape = MakeShape(Abs(transform().lossyScale()));
  if (!runtime.shape) {
    Log::Warning("Physics", "'" + name() + "' describes no shape and stays out of the simulation");
    return;
  }
  runtime.placement = placement;
  runtime.body = body;
  if (placement == Placement::InBody)
    body->AttachCollider(*this);
  else
    AddStandalone();
}

void Collider::AddStandalone() {
  Runtime& runtime = *_runtime;
  runtime.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *runtime.object;
  object.setCollisionShape(runtime.shape.get());
  object.setUserPointer(this);
  object.setUserIndex(entity().layer());
  int flags = _isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  // One riding on a body moves every step and stays awake; a static one sleeps, as Bullet's static bodies do,
  // so resting bodies cost nothing against it.
  flags |= runtime.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  object.setCollisionFlags(flags);
  object.forceActivationState(runtime.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  runtime.synced.Take(transform());
  object.setWorldTransform(WorldPose());
  runtime.world->AddStandalone(*this);
}

void Collider::Leave() {
  Runtime& runtime = *_runtime;
  if (runtime.placement == Placement::Out) return;
  if (runtime.placement == Placement::InBody)
    runtime.body->DetachCollider(*this);
  else
    runtime.world->RemoveStandalone(*this);
  runtime.world->contacts().Forget(runtime.order);
  runtime.object.reset();
  runtime.shape.reset();
  runtime.body = nullptr;
  runtime.placement = Placement::Out;
}

void Collider::ForgetWorld() {
  Runtime& runtime = *_runtime;
  if (runtime.placement == Placement::Standalone) runtime.world->dynamics().removeCollisionObject(runtime.object.get());
  runtime.object.reset();
  runtime.shape.reset();
  runtime.body = nullptr;
  runtime.placement = Placement::Out;
  runtime.world = nullptr;
  runtime.pending = false;
}

void Collider::SyncIn(btCollisionWorld& world) {
  Runtime& runtime = *_runtime;
  btCollisionObject& object = *runtime.object;
  if (!runtime.synced.Matches(transform())) {
    runtime.synced.Take(transform());
    object.setWorldTransform(WorldPose());
    world.updateSingleAabb(&object);
  }
  FollowLayer(world, object, entity().layer());
}

// ---- listeners ----------------------------------------------------------------------------------------------------

const std::vector<Collider::ListenerEntry>& Collider::Listeners() {
  if (!ListenersCurrent()) CollectListeners();
  return _runtime->listeners;
}

// The cache stays valid while the carrying entities hold exactly the components it was built from.
bool Collider::ListenersCurrent() const {
  const std::vector<ObjectId>& seen = _runtime->listenersOf;
  size_t next = 0;
  bool same = true;
  ForEachCarrier(entity(), _runtime->body, [&](const Entity& carrier) {
    for (const auto& component : carrier.components()) {
      same = same && next < seen.size() && seen[next] == component->objectId();
      ++next;
    }
  });
  return same && next == seen.size();
}

void Collider::CollectListeners() {
  Runtime& runtime = *_runtime;
  runtime.listeners.clear();
  runtime.listenersOf.clear();
  ForEachCarrier(entity(), runtime.body, [&](const Entity& carrier) {
    for (const auto& component : carrier.components()) {
      runtime.listenersOf.push_back(component->objectId());
      if (auto* listener = ComponentCast<ContactListener>(component.get()))
        runtime.listeners.push_back({component.get(), listener});
    }
  });
}

} // namespace vb
