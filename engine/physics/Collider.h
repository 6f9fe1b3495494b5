#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "engine/physics/FreshOnCopy.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PoseRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btTransform;

namespace vb {

class ContactListener;
class PhysicsWorld;
class RigidBody;

/// Base of the shapes that take part in the simulation. A collider belongs to the nearest RigidBody on its
/// entity or an ancestor and moves with it (and leaves the simulation while that body is disabled); without one
/// it is static, though it follows its transform when game code moves it. A body's solid colliders collide on
/// the body entity's layer; a trigger, which reports overlaps and pushes nothing, on its own. The body, the
/// shape and the entity's scale are taken when the collider joins the simulation and whenever a setting
/// changes; a rebuilt collider starts its contacts afresh.
class Collider : public Component {
public:
  Collider();
  ~Collider() override;

  /// True for a trigger volume.
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger);
  /// Offset of the shape in the entity's own axes (scaled with the entity).
  Vec3 center() const { return _center; }
  void SetCenter(const Vec3& center);
  /// The surface; null means PhysicsMaterial::Default().
  const std::shared_ptr<PhysicsMaterial>& material() const { return _material; }
  void SetMaterial(std::shared_ptr<PhysicsMaterial> material);
  /// The material in effect (the default one when none is set).
  const PhysicsMaterial& surface() const { return _material ? *_material : PhysicsMaterial::Default(); }
  /// The body this collider moves with while it is simulated; null for a static collider.
  RigidBody* attachedRigidbody() const { return _runtime->body; }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The Bullet shape for the current settings at this (positive) world scale, centred on the collider's
  /// origin; null when the settings describe no shape.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) = 0;
  /// Whether the collider may be part of a moving body (a triangle mesh may not).
  virtual bool canJoinBody() const { return true; }
  /// Rebuilds the shape after a setting that shapes it changed.
  void ShapeChanged();

private:
  friend class ContactTracker;
  friend class PhysicsWorld;
  friend class RigidBody;

  /// Where the collider is in the simulation.
  enum class Placement { Out, InBody, Standalone };

  /// A component on the body's or the collider's entity that listens to contacts.
  struct ListenerEntry {
    Component* component;
    ContactListener* listener;
  };

  /// The Bullet side of a live collider; a copy of the component starts with a fresh one.
  struct Runtime {
    Runtime();
    ~Runtime();
    uint64_t order;                            ///< place among the colliders ever made: orders contact callbacks
    PhysicsWorld* world = nullptr;             ///< the world this collider registered with
    RigidBody* body = nullptr;                 ///< the body it is part of or rides on
    std::unique_ptr<btCollisionShape> shape;   ///< built while simulated
    std::unique_ptr<btCollisionObject> object; ///< its own Bullet object when standalone
    Placement placement = Placement::Out;
    PoseRecord synced;                    ///< entity pose of the standalone object's last placement
    bool wanted = false;                  ///< enabled on an active entity
    bool pending = false;                 ///< queued for the world's next structural pass
    bool rebuild = false;                 ///< a setting changed since the shape was built
    std::vector<ListenerEntry> listeners; ///< cached listeners of the carrying entities
    std::vector<ObjectId> listenersOf;    ///< the components the cache was built from
  };

  btCollisionShape* shape() const { return _runtime->shape.get(); }
  RigidBody* FindBody() const;
  btTransform PoseInBody(const RigidBody& body) const;
  btTransform WorldPose() const;
  const std::vector<ListenerEntry>& Listeners();
  bool ListenersCurrent() const;
  void CollectListeners();

  // Driven by the PhysicsWorld.
  void Reconcile();
  void Enter(Placement placement, RigidBody* body);
  void AddStandalone();
  void Leave();
  void ForgetWorld();
  void SyncIn(btCollisionWorld& world);

  bool _isTrigger = false;
  Vec3 _center;
  std::shared_ptr<PhysicsMaterial> _material;
  FreshOnCopy<Runtime> _runtime;
};

} // namespace vb
