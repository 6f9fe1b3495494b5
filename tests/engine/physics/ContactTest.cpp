#include "PhysicsScene.h"

#include "engine/core/Ref.h"

#include <algorithm>
#include <memory>

namespace vb::test {
namespace {

using Contacts = PhysicsScene;

// A car drives along +x into something; each side's normal points from the other towards itself.
TEST_F(Contacts, NormalsPointFromTheOtherColliderTowardsTheReceiver) {
  struct Row {
    const char* other;
    bool otherHasBody;
  };
  const std::vector<Row> rows = {{"wall", false}, {"ball", true}, {"car2", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.other);
    const float z = 20.0f * static_cast<float>(&row - rows.data());
    RigidBody& car = Car("car", {0, 0.5f, z});
    Entity* other = nullptr;
    if (std::string(row.other) == "wall")
      other = &StaticBox("wall", {5, 0.5f, z}, {1, 3, 8});
    else if (std::string(row.other) == "ball")
      other = &Ball("ball", {4, 0.5f, z}, 1).entity();
    else
      other = &Car("car2", {4, 0.5f, z}).entity();
    Record(car.entity());
    Record(*other);
    car.SetVelocity({6, 0, 0});
    ASSERT_TRUE(StepUntilHeard("car", 100));

    const ContactLog::Entry carSide = log.Of("car").front();
    const ContactLog::Entry otherSide = log.Of(row.other).front();
    EXPECT_EQ(carSide.kind, "enter");
    EXPECT_EQ(otherSide.kind, "enter");
    EXPECT_EQ(carSide.frame, otherSide.frame);
    EXPECT_EQ(carSide.collision.entity, other);
    EXPECT_EQ(carSide.collision.collider, other->GetComponent<Collider>());
    EXPECT_EQ(carSide.collision.rigidbody, row.otherHasBody ? other->GetComponent<RigidBody>() : nullptr);
    EXPECT_EQ(otherSide.collision.rigidbody, &car);
    ASSERT_FALSE(carSide.collision.contacts.empty());
    ASSERT_FALSE(otherSide.collision.contacts.empty());
    for (const ContactPoint& contact : carSide.collision.contacts) {
      EXPECT_NEAR(contact.normal.x, -1, 1e-3f) << contact.normal;
      EXPECT_GT(contact.point.x, car.position().x);
      EXPECT_LT(contact.point.x, other->transform().position().x);
    }
    for (const ContactPoint& contact : otherSide.collision.contacts) EXPECT_NEAR(contact.normal.x, 1, 1e-3f) << contact.normal;
    EXPECT_GT(carSide.collision.relativeVelocity.x, 0) << "the car closes in on the other";
    Destroy(car.entity());
    Destroy(*other);
    Step();
    log.entries.clear();
  }
}

// A ball rolls into a wall, is pressed against it for a while, then pulled away.
TEST_F(Contacts, BeginThenInContactEveryStepThenEnd) {
  RigidBody& ball = Ball("ball", {0, 0, 0}, 0.5f);
  Record(StaticBox("wall", {3, 0, 0}, {1, 3, 3}));
  Record(ball.entity());
  ball.SetVelocity({2, 0, 0});
  ASSERT_TRUE(StepUntilHeard("ball", 100));
  for (int i = 0; i < 10; ++i) {
    ball.AddForce({1, 0, 0}, ForceMode::Acceleration);
    Step();
  }
  ball.SetVelocity({-2, 0, 0});
  Step(30);

  for (const char* receiver : {"ball", "wall"}) {
    SCOPED_TRACE(receiver);
    const std::vector<ContactLog::Entry> entries = log.Of(receiver);
    ASSERT_GE(entries.size(), 12u);
    EXPECT_EQ(entries.front().kind, "enter");
    EXPECT_EQ(entries.back().kind, "exit");
    EXPECT_TRUE(entries.back().collision.contacts.empty());
    for (size_t i = 1; i + 1 < entries.size(); ++i) {
      EXPECT_EQ(entries[i].kind, "stay") << i;
      EXPECT_FALSE(entries[i].collision.contacts.empty()) << i;
    }
    for (size_t i = 1; i < entries.size(); ++i) EXPECT_EQ(entries[i].frame, entries[i - 1].frame + 1) << "one callback per step";
  }
  const std::vector<ContactLog::Entry> pressed = log.Of("ball");
  EXPECT_LT(pressed[5].collision.impulse.x, 0) << "the wall pushes the ball back";
}

// A ball passes through a goal volume; a static box overlapping the goal never triggers it.
TEST_F(Contacts, SphereEnteringATaggedTrigger) {
  Entity& goal = StaticBox("goal", {0, 0, 10}, {4, 4, 2});
  goal.SetTag("CpuGoal");
  goal.GetComponent<BoxCollider>()->SetIsTrigger(true);
  StaticBox("post", {2, 0, 10}, {0.5f, 4, 0.5f});
  RigidBody& ball = Ball("ball", {0, 0, 0}, 0.5f);
  Record(ball.entity());
  Record(goal);
  ball.SetVelocity({0, 0, 5});
  Step(150);

  const std::vector<ContactLog::Entry> heard = log.Of("ball");
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front().kind, "trigger-enter");
  EXPECT_EQ(heard.front().other, "goal");
  EXPECT_EQ(heard.back().kind, "trigger-exit");
  EXPECT_TRUE(std::all_of(heard.begin() + 1, heard.end() - 1, [](const auto& e) { return e.kind == "trigger-stay"; }));
  const std::vector<ContactLog::Entry> goalHeard = log.Of("goal");
  EXPECT_EQ(goalHeard.size(), heard.size());
  EXPECT_TRUE(std::all_of(goalHeard.begin(), goalHeard.end(), [](const auto& e) { return e.other == "ball"; }))
      << "a static collider inside a static trigger is no event";
  EXPECT_NEAR(ball.velocity().z, 5, 1e-4f) << "a trigger pushes nothing";
  EXPECT_GT(ball.position().z, 11);
}

// The body sits on "car"; its collider on the child "bumper". Both entities hear the contact, disabled
// listeners included, destroyed ones not.
TEST_F(Contacts, ReachTheBodysAndTheCollidersEntitiesEnabledOrNot) {
  Entity& car = Entity::Create("car");
  Entity& bumper = Entity::Create("bumper", &car.transform());
  bumper.transform().SetLocalPosition({0, 0, 2});
  bumper.AddComponent<BoxCollider>();
  RigidBody& body = car.AddComponent<RigidBody>();
  body.SetUseGravity(false);
  StaticBox("wall", {0, 0, 6}, {4, 4, 1});
  Record(car);
  Record(bumper).SetEnabled(false);
  ContactRecorder& doomed = Record(car);
  body.SetVelocity({0, 0, 4});
  Step();
  Destroy(doomed); // gone at the end of the next frame, and deaf until then
  ASSERT_TRUE(StepUntilHeard("car", 100));

  ASSERT_EQ(log.Of("car").size(), 1u) << "one recorder on the car is left";
  ASSERT_EQ(log.Of("bumper").size(), 1u);
  EXPECT_EQ(log.Of("bumper").front().other, "wall");
  EXPECT_EQ(log.Of("car").front().collision.rigidbody, nullptr) << "the wall is static";

  body.AddForce({0, 0, 1}, ForceMode::Acceleration); // keeps pressing
  Record(car);                                       // a listener added later hears the next step
  Step();
  const std::vector<ContactLog::Entry> heard = log.Of("car");
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[1].kind, "stay");
  EXPECT_EQ(heard[2].kind, "stay");
}

/// Reacts to the first contact by switching off the wall and making a new ball, both structural changes.
class Vandal : public Component, public ContactListener {
public:
  Ref<Entity> wall;
  Ref<RigidBody> spawned;

protected:
  void OnCollisionEnter(const Collision& collision) override {
    if (spawned) return;
    wall->SetActive(false);
    Entity& ball = Entity::Create("spawned");
    ball.transform().SetPosition({0, 20, 0});
    ball.AddComponent<SphereCollider>();
    spawned = &ball.AddComponent<RigidBody>();
  }
};

TEST_F(Contacts, ChangesMadeInsideCallbacksWaitForTheEndOfDelivery) {
  RigidBody& ball = Ball("ball", {0, 0, 0}, 0.5f);
  Entity& wall = StaticBox("wall", {3, 0, 0}, {1, 3, 3});
  Record(wall);
  Vandal& vandal = ball.entity().AddComponent<Vandal>();
  vandal.wall = &wall;
  ball.SetVelocity({4, 0, 0});
  for (int i = 0; i < 100 && !vandal.spawned; ++i) Step();
  ASSERT_TRUE(vandal.spawned);
  ASSERT_EQ(log.KindsOf("wall"), std::vector<std::string>{"enter"}) << "the wall still hears the contact of that step";

  ball.SetVelocity({4, 0, 0}); // the wall stopped it
  Step(60);
  EXPECT_GT(ball.position().x, 3) << "the ball passed where the wall was";
  EXPECT_LT(vandal.spawned->position().y, 20) << "the body made in the callback joined and falls";
  EXPECT_EQ(log.KindsOf("wall"), std::vector<std::string>{"enter"}) << "no end for a collider that left";
}

} // namespace
// A ball touches two walls in one step: the callbacks run in the order the walls were made, also when the
// object table hands the later wall the lower identity (it reuses freed slots, last freed first).
TEST_F(Contacts, CallbacksOfOneStepRunInTheOrderTheCollidersWereMade) {
  struct Row {
    const char* name;
    bool slotsHandedOutDownwards;
  };
  for (const Row& row : {Row{"fresh slots", false}, Row{"reused slots", true}}) {
    SCOPED_TRACE(row.name);
    log.entries.clear();
    if (row.slotsHandedOutDownwards) {
      std::vector<std::unique_ptr<Object>> spare;
      for (int i = 0; i < 16; ++i) spare.push_back(std::make_unique<Object>());
      for (auto& object : spare) object.reset();
    }
    RigidBody& ball = Ball("ball", {0, 10, 0}, 0.5f);
    Entity& first = StaticBox("first", {0.99f, 10, 0}, {1, 3, 3});
    Entity& second = StaticBox("second", {-0.99f, 10, 0}, {1, 3, 3});
    Record(ball.entity());
    ASSERT_TRUE(StepUntilHeard("ball", 5));
    std::vector<std::string> others;
    for (const ContactLog::Entry& entry : log.Of("ball")) others.push_back(entry.other);
    EXPECT_EQ(others, (std::vector<std::string>{"first", "second"}));
    for (Entity* entity : {&ball.entity(), &first, &second}) Destroy(*entity);
    Step();
  }
}

} // namespace vb::test
