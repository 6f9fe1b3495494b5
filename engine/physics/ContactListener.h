#pragma once

namespace vb {

class Collider;
struct Collision;

/// Mix-in for components that want contact and trigger callbacks. They reach every listener on the entity
/// that carries the body and on the collider's own entity, enabled or not, after each physics step.
/// Callbacks may change the world freely; changes to the simulation take effect once delivery is over.
class ContactListener {
public:
  virtual ~ContactListener() = default;

protected:
  friend class ContactTracker;
  /// The first step in which the two colliders touch.
  virtual void OnCollisionEnter(const Collision& collision) {}
  /// Every later step while they still touch.
  virtual void OnCollisionStay(const Collision& collision) {}
  /// The first step in which they no longer touch (contacts empty).
  virtual void OnCollisionExit(const Collision& collision) {}
  /// The first step in which `other` overlaps a trigger (this one, or this collider overlaps `other`).
  virtual void OnTriggerEnter(Collider& other) {}
  /// Every later step while the overlap lasts.
  virtual void OnTriggerStay(Collider& other) {}
  /// The first step in which the overlap is over.
  virtual void OnTriggerExit(Collider& other) {}
};

} // namespace vb
