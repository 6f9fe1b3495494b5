#pragma once

// Engine-internal: contact and trigger delivery.

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

#include <compare>
#include <cstdint>
#include <vector>

class btCollisionDispatcher;
class btPersistentManifold;

namespace vb {

/// Turns the contact manifolds Bullet holds after a step into callbacks: begin, in contact (every later step)
/// and end, per pair of colliders, for solid contacts and for triggers alike. Pairs run and are remembered across
/// steps by the order the colliders were made in (never by object identities, whose slots are reused); a collider that leaves the
/// simulation (or is rebuilt) drops its pairs without an end callback. Nothing allocates once the buffers have grown to the
/// scene's number of pairs.
class ContactTracker {
public:
  /// A tracker reading the manifolds of this dispatcher.
  explicit ContactTracker(btCollisionDispatcher& dispatcher);

  /// Reads the step's manifolds, compares them with the previous step's pairs and runs the callbacks.
  void Process();
  /// Forgets the pairs of a collider (by its Runtime::order) that left the simulation.
  void Forget(uint64_t colliderOrder);

private:
  enum class Phase : uint8_t { Enter, Stay, Exit };

  /// The two colliders' orders of making, earlier first.
  struct PairKey {
    uint64_t low = 0;
    uint64_t high = 0;
    auto operator<=>(const PairKey&) const = default;
  };
  /// A manifold with points this step; collider0 belongs to the manifold's first object.
  struct Touch {
    PairKey key;
    Collider* collider0;
    Collider* collider1;
    const btPersistentManifold* manifold;
    bool trigger;
  };
  /// A pair that touched in the previous step: its key and the identities of the key's two colliders.
  struct TrackedPair {
    PairKey key;
    ObjectId low;
    ObjectId high;
    bool trigger;
  };
  /// A callback to run: touches [first, first + count) for Enter and Stay, tracked pair `first` for Exit.
  struct Event {
    Phase phase;
    uint32_t first;
    uint32_t count;
  };

  void Gather();
  void Classify();
  void Deliver(const Event& event);
  void Notify(Collider& receiver, Collider& other, Phase phase, bool trigger, const Touch* touches, uint32_t count);
  void FillCollision(const Collider& receiver, Collider& other, const Touch* touches, uint32_t count);
  static Vec3 VelocityAtStep(const Collider& collider);

  btCollisionDispatcher& _dispatcher;
  std::vector<Touch> _touches;
  std::vector<TrackedPair> _tracked;
  std::vector<TrackedPair> _next;
  std::vector<Event> _events;
  std::vector<Collider::ListenerEntry> _callees;
  Collision _collision;
};

} // namespace vb
