#include "engine/physics/ContactTracker.h"

#include "engine/core/Entity.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/RigidBody.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace vb {
namespace {

Collider* Resolve(ObjectId id) { return static_cast<Collider*>(Object::Resolve(id)); }

using CollisionCallback = void (ContactListener::*)(const Collision&);
using TriggerCallback = void (ContactListener::*)(Collider&);

} // namespace

ContactTracker::ContactTracker(btCollisionDispatcher& dispatcher) : _dispatcher(dispatcher) {}

void ContactTracker::Process() {
  Gather();
  Classify();
  for (const Event& event : _events) Deliver(event);
  _tracked.swap(_next);
}

void ContactTracker::Forget(uint64_t colliderOrder) {
  std::erase_if(_tracked, [colliderOrder](const TrackedPair& pair) {
    return pair.key.low == colliderOrder || pair.key.high == colliderOrder;
  });
}

void ContactTracker::Gather() {
  _touches.clear();
  const int count = _dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = _dispatcher.getManifoldByIndexInternal(i);
    if (manifold->getNumContacts() == 0) continue;
    // A manifold joins one child shape of each side, so its first point names both colliders.
    const btManifoldPoint& point = manifold->getContactPoint(0);
    Collider* collider0 = ColliderOf(*manifold->getBody0(), point.m_index0);
    Collider* collider1 = ColliderOf(*manifold->getBody1(), point.m_index1);
    if (!collider0 || !collider1) continue;
    const uint64_t order0 = collider0->_runtime->order;
    const uint64_t order1 = collider1->_runtime->order;
    _touches.push_back({{std::min(order0, order1), std::max(order0, order1)},
                        collider0,
                        collider1,
                        manifold,
                        collider0->isTrigger() || collider1->isTrigger()});
  }
  std::sort(_touches.begin(), _touches.end(), [](const Touch& a, const Touch& b) { return a.key < b.key; });
}

// Walks this step's touches and the last step's pairs, both sorted by key: a key in both is a Stay, one only
// touching now an Enter, one only tracked an Exit.
void ContactTracker::Classify() {
  _events.clear();
  _next.clear();
  size_t tracked = 0;
  for (size_t first = 0; first < _touches.size();) {
    const PairKey& key = _touches[first].key;
    size_t end = first + 1;
    while (end < _touches.size() && _touches[end].key == key) ++end;
    for (; tracked < _tracked.size() && _tracked[tracked].key < key; ++tracked)
      _events.push_back({Phase::Exit, static_cast<uint32_t>(tracked), 0});
    const bool known = tracked < _tracked.size() && _tracked[tracked].key == key;
    if (known) ++tracked;
    _events.push_back({known ? Phase::Stay : Phase::Enter, static_cast<uint32_t>(first), static_cast<uint32_t>(end - first)});
    const Touch& touch = _touches[first];
    const bool inOrder = touch.collider0->_runtime->order == key.low;
    const Collider& low = inOrder ? *touch.collider0 : *touch.collider1;
    const Collider& high = inOrder ? *touch.collider1 : *touch.collider0;
    _next.push_back({key, low.objectId(), high.objectId(), touch.trigger});
    first = end;
  }
  for (; tracked < _tracked.size(); ++tracked) _events.push_back({Phase::Exit, static_cast<uint32_t>(tracked), 0});
}

void ContactTracker::Deliver(const Event& event) {
  if (event.phase == Phase::Exit) {
    const TrackedPair& pair = _tracked[event.first];
    Collider* a = Resolve(pair.low);
    Collider* b = Resolve(pair.high);
    if (!a || !b) return;
    Notify(*a, *b, Phase::Exit, pair.trigger, nullptr, 0);
    Notify(*b, *a, Phase::Exit, pair.trigger, nullptr, 0);
    return;
  }
  const Touch& touch = _touches[event.first];
  Notify(*touch.collider0, *touch.collider1, event.phase, touch.trigger, &touch, event.count);
  Notify(*touch.collider1, *touch.collider0, event.phase, touch.trigger, &touch, event.count);
}

void ContactTracker::Notify(Collider& receiver, Collider& other, Phase phase, bool trigger, const Touch* touches,
                            uint32_t count) {
  static constexpr CollisionCallback COLLISION_CALLBACKS[] = {
      &ContactListener::OnCollisionEnter, &ContactListener::OnCollisionStay, &ContactListener::OnCollisionExit};
  static constexpr TriggerCallback TRIGGER_CALLBACKS[] = {&ContactListener::OnTriggerEnter, &ContactListener::OnTriggerStay,
                                                          &ContactListener::OnTriggerExit};
  const std::vector<Collider::ListenerEntry>& listeners = receiver.Listeners();
  if (listeners.empty()) return;
  // A callback may add components and so rebuild the receiver's cache; run through a copy.
  _callees.assign(listeners.begin(), listeners.end());
  if (!trigger) FillCollision(receiver, other, touches, count);
  const auto index = static_cast<size_t>(phase);
  for (const Collider::ListenerEntry& callee : _callees) {
    if (callee.component->isDestroying()) continue;
    if (trigger)
      (callee.listener->*TRIGGER_CALLBACKS[index])(other);
    else
      (callee.listener->*COLLISION_CALLBACKS[index])(_collision);
  }
}

void ContactTracker::FillCollision(const Collider& receiver, Collider& other, const Touch* touches, uint32_t count) {
  Collision& collision = _collision;
  collision.collider = &other;
  collision.entity = &other.entity();
  collision.rigidbody = other.attachedRigidbody();
  collision.contacts.clear();
  collision.impulse = Vec3::zero();
  for (uint32_t i = 0; i < count; ++i) {
    const Touch& touch = touches[i];
    // Bullet's normal points from the manifold's second object towards its first.
    const float side = &receiver == touch.collider0 ? 1.0f : -1.0f;
    for (int p = 0; p < touch.manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = touch.manifold->getContactPoint(p);
      const Vec3 normal = FromBullet(point.m_normalWorldOnB) * side;
      collision.contacts.push_back(
          {FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f), normal, point.getDistance()});
      collision.impulse += normal * point.getAppliedImpulse();
    }
  }
  collision.relativeVelocity = VelocityAtStep(receiver) - VelocityAtStep(other);
}

Vec3 ContactTracker::VelocityAtStep(const Collider& collider) {
  const RigidBody* body = collider.attachedRigidbody();
  return body ? body->_runtime->velocityAtStep : Vec3::zero();
}

} // namespace vb
