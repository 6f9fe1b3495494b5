#include "engine/physics/DynamicsWorld.h"

#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace vb {
namespace {

// Below this sliding speed at a contact the surfaces count as sticking and static friction applies.
constexpr float STICKING_SPEED = 0.05f;

/// What the pair filter needs to know about an object.
struct ObjectTraits {
  int layer;
  const RigidBody* body; ///< the body it is, or rides on
  bool trigger;
  bool dynamic;
};

ObjectTraits TraitsOf(const btCollisionObject& object) {
  if (object.getInternalType() == btCollisionObject::CO_RIGID_BODY)
    return {object.getUserIndex(), static_cast<const RigidBody*>(object.getUserPointer()), false,
            !object.isStaticOrKinematicObject()};
  const auto* collider = static_cast<const Collider*>(object.getUserPointer());
  return {object.getUserIndex(), collider->attachedRigidbody(), collider->isTrigger(), false};
}

/// Decides which broadphase pairs exist: never within one body, never between ignored layers, triggers only
/// against something that moves with a body, and solid pairs only when one side is dynamic.
class PairFilter final : public btOverlapFilterCallback {
public:
  explicit PairFilter(const LayerMatrix& layers) : _layers(layers) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const ObjectTraits a = TraitsOf(*static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectTraits b = TraitsOf(*static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (a.body && a.body == b.body) return false;
    if (_layers.Ignores(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
  }

private:
  const LayerMatrix& _layers;
};

btVector3 VelocityAt(const btCollisionObject& object, const btVector3& point) {
  const btRigidBody* body = btRigidBody::upcast(&object);
  return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

bool IsSliding(const btManifoldPoint& point, const btCollisionObject& object0, const btCollisionObject& object1) {
  const btVector3 relative = VelocityAt(object0, point.getPositionWorldOnA()) - VelocityAt(object1, point.getPositionWorldOnB());
  const btVector3 tangential = relative - point.m_normalWorldOnB * relative.dot(point.m_normalWorldOnB);
  return tangential.length2() > STICKING_SPEED * STICKING_SPEED;
}

/// Sets each point's friction and bounciness from the two colliders' materials, the friction by whether the
/// surfaces slide there now. Bullet would multiply the objects' own values, and its callback for new points
/// misses the points it keeps from the last step.
void MixSurfaces(btPersistentManifold& manifold) {
  const btCollisionObject& object0 = *manifold.getBody0();
  const btCollisionObject& object1 = *manifold.getBody1();
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    btManifoldPoint& point = manifold.getContactPoint(i);
    const Collider* collider0 = ColliderOf(object0, point.m_index0);
    const Collider* collider1 = ColliderOf(object1, point.m_index1);
    if (!collider0 || !collider1) continue;
    const PhysicsMaterial& a = collider0->surface();
    const PhysicsMaterial& b = collider1->surface();
    const bool sliding = IsSliding(point, object0, object1);
    point.m_combinedFriction = PhysicsMaterial::Combine(sliding ? a.dynamicFriction : a.staticFriction, a.frictionCombine,
                                                        sliding ? b.dynamicFriction : b.staticFriction, b.frictionCombine);
    point.m_combinedRestitution = PhysicsMaterial::Combine(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
  }
}

} // namespace

DynamicsWorld::DynamicsWorld(btDispatcher& dispatcher, btBroadphaseInterface& broadphase, btConstraintSolver& solver,
                             btCollisionConfiguration& configuration, const LayerMatrix& layers)
    : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration),
      _pairFilter(std::make_unique<PairFilter>(layers)) {
  getPairCache()->setOverlapFilterCallback(_pairFilter.get());
  // Static objects keep their bounds; the engine refreshes them when their transforms move.
  setForceUpdateAllAabbs(false);
}

DynamicsWorld::~DynamicsWorld() = default;

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) MixSurfaces(*m_dispatcher1->getManifoldByIndexInternal(i));
  btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    if (body.isActive() && !body.isKinematicObject()) static_cast<RigidBody*>(body.getUserPointer())->LimitVelocities(timeStep);
  }
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

} // namespace vb
