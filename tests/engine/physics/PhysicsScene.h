#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb::test {

/// Every contact and trigger callback the recorders of a test received, in order.
struct ContactLog {
  struct Entry {
    std::string receiver; ///< name of the recorder's entity
    std::string kind;     ///< "enter", "stay", "exit", "trigger-enter", "trigger-stay", "trigger-exit"
    std::string other;    ///< name of the other collider's entity
    Collision collision;  ///< copy of the collision (empty for triggers)
    uint64_t frame = 0;
  };
  std::vector<Entry> entries;

  /// The entries one receiver got.
  std::vector<Entry> Of(const std::string& receiver) const {
    std::vector<Entry> found;
    for (const Entry& entry : entries)
      if (entry.receiver == receiver) found.push_back(entry);
    return found;
  }
  /// The kinds of the entries one receiver got, in order.
  std::vector<std::string> KindsOf(const std::string& receiver) const {
    std::vector<std::string> kinds;
    for (const Entry& entry : Of(receiver)) kinds.push_back(entry.kind);
    return kinds;
  }
};

/// Writes every callback it hears into a ContactLog.
class ContactRecorder : public Component, public ContactListener {
public:
  ContactLog* log = nullptr;

protected:
  void OnCollisionEnter(const Collision& collision) override { Add("enter", collision); }
  void OnCollisionStay(const Collision& collision) override { Add("stay", collision); }
  void OnCollisionExit(const Collision& collision) override { Add("exit", collision); }
  void OnTriggerEnter(Collider& other) override { AddTrigger("trigger-enter", other); }
  void OnTriggerStay(Collider& other) override { AddTrigger("trigger-stay", other); }
  void OnTriggerExit(Collider& other) override { AddTrigger("trigger-exit", other); }

private:
  void Add(const char* kind, const Collision& collision) {
    log->entries.push_back({name(), kind, collision.entity->name(), collision, Time::frameCount()});
  }
  void AddTrigger(const char* kind, Collider& other) {
    log->entries.push_back({name(), kind, other.entity().name(), {}, Time::frameCount()});
  }
};

/// A physics world inside a world, stepped one fixed step per frame, with builders for the game's kinds of bodies.
class PhysicsScene : public ::testing::Test {
protected:
  PhysicsScene() { world.AddSystem(physics); }

  /// Runs frames of one fixed step each.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.RunFrame(0.02);
  }

  /// Steps until the receiver has logged something, at most `limit` steps; true when it did.
  bool StepUntilHeard(const std::string& receiver, int limit) {
    for (int i = 0; i < limit && log.Of(receiver).empty(); ++i) Step();
    return !log.Of(receiver).empty();
  }

  /// Adds a recorder writing to this test's log.
  ContactRecorder& Record(Entity& entity) {
    auto& recorder = entity.AddComponent<ContactRecorder>();
    recorder.log = &log;
    return recorder;
  }

  Entity& StaticBox(const std::string& name, const Vec3& position, const Vec3& size) {
    Entity& entity = Entity::Create(name);
    entity.transform().SetPosition(position);
    entity.AddComponent<BoxCollider>().SetSize(size);
    return entity;
  }

  /// A box body; gravity off unless asked, no drag.
  RigidBody& BoxBody(const std::string& name, const Vec3& position, const Vec3& size, bool gravity = false) {
    Entity& entity = StaticBox(name, position, size);
    return Tune(entity.AddComponent<RigidBody>(), gravity);
  }

  /// A ball body; gravity off unless asked, no drag.
  RigidBody& Ball(const std::string& name, const Vec3& position, float radius, bool gravity = false) {
    Entity& entity = Entity::Create(name);
    entity.transform().SetPosition(position);
    entity.AddComponent<SphereCollider>().SetRadius(radius);
    return Tune(entity.AddComponent<RigidBody>(), gravity);
  }

  /// A car as the game builds one: a 2 x 1 x 4 box that floats (height and tilt locked), with gravity on.
  RigidBody& Car(const std::string& name, const Vec3& position) {
    RigidBody& body = BoxBody(name, position, {2, 1, 4}, true);
    body.SetConstraints(RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezeRotationX |
                        RigidBodyConstraints::FreezeRotationZ);
    return body;
  }

  ContactLog log; // declared before the worlds, whose teardown may still touch it
  PhysicsWorld physics;
  World world;

private:
  static RigidBody& Tune(RigidBody& body, bool gravity) {
    body.SetUseGravity(gravity);
    body.SetDrag(0);
    body.SetAngularDrag(0);
    return body;
  }
};

} // namespace vb::test
