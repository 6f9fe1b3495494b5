#include "PhysicsScene.h"

#include <algorithm>
#include <memory>

namespace vb::test {
namespace {

using Combine = PhysicsMaterialCombine;

std::shared_ptr<PhysicsMaterial> Material(float dynamicFriction, float staticFriction, float bounciness, Combine combine) {
  auto material = std::make_shared<PhysicsMaterial>();
  material->dynamicFriction = dynamicFriction;
  material->staticFriction = staticFriction;
  material->bounciness = bounciness;
  material->frictionCombine = combine;
  material->bounceCombine = combine;
  return material;
}

using Materials = PhysicsScene;

// A ball falls 5 units onto a floor; the speed it leaves with, over the speed it came in with, is the combined
// bounciness. Of two different rules the later in Average, Minimum, Multiply, Maximum wins.
TEST_F(Materials, BouncinessCombinesByTheWinningRule) {
  struct Row {
    float ball;
    Combine ballRule;
    float floor;
    Combine floorRule;
    float rebound;
  };
  const std::vector<Row> rows = {
      {0.8f, Combine::Average, 0.8f, Combine::Average, 0.8f},  {1, Combine::Average, 0, Combine::Average, 0.5f},
      {1, Combine::Maximum, 0, Combine::Average, 1},           {1, Combine::Minimum, 0.6f, Combine::Average, 0.6f},
      {0.8f, Combine::Multiply, 0.5f, Combine::Minimum, 0.4f}, {0, Combine::Average, 0, Combine::Average, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(&row - rows.data());
    const float x = 10.0f * static_cast<float>(&row - rows.data());
    Entity& floor = StaticBox("floor", {x, -0.5f, 0}, {4, 1, 4});
    floor.GetComponent<Collider>()->SetMaterial(Material(0.6f, 0.6f, row.floor, row.floorRule));
    RigidBody& ball = Ball("ball", {x, 5.5f, 0}, 0.5f, true);
    ball.entity().GetComponent<Collider>()->SetMaterial(Material(0.6f, 0.6f, row.ball, row.ballRule));
    float impact = 0;
    float rebound = 0;
    for (int i = 0; i < 80; ++i) {
      Step();
      impact = std::min(impact, ball.velocity().y);
      if (impact < -5) rebound = std::max(rebound, ball.velocity().y);
    }
    EXPECT_NEAR(rebound / -impact, row.rebound, 0.04f) << impact << " " << rebound;
    Destroy(floor);
    Destroy(ball.entity());
  }
}

// A box slides along a floor at 5 units/s for half a second: sliding surfaces use the dynamic friction only.
TEST_F(Materials, SlidingUsesDynamicFriction) {
  struct Row {
    float dynamicFriction;
    float staticFriction;
    float speedAfter;
  };
  const float decelerationPerUnit = 9.81f * 0.5f; // mu g over half a second
  const std::vector<Row> rows = {
      {0, 0, 5}, {0, 1, 5}, {0.4f, 0.4f, 5 - 0.4f * decelerationPerUnit}, {0.8f, 0.1f, 5 - 0.8f * decelerationPerUnit}};
  for (const Row& row : rows) {
    SCOPED_TRACE(&row - rows.data());
    const float z = 10.0f * static_cast<float>(&row - rows.data());
    const auto material = Material(row.dynamicFriction, row.staticFriction, 0, Combine::Average);
    StaticBox("floor", {0, -0.5f, z}, {40, 1, 4}).GetComponent<Collider>()->SetMaterial(material);
    RigidBody& box = BoxBody("box", {0, 0.5f, z}, {1, 1, 1}, true);
    box.entity().GetComponent<Collider>()->SetMaterial(material);
    Step(5);
    box.SetVelocity({5, 0, 0});
    Step(25);
    EXPECT_NEAR(box.velocity().x, row.speedAfter, 0.15f);
  }
}

// A box rests on a 20-degree ramp (tan 20 = 0.36): static friction above that holds it, below it slides.
TEST_F(Materials, StaticFrictionHoldsABodyThatSticks) {
  struct Row {
    float staticFriction;
    bool holds;
  };
  const std::vector<Row> rows = {{0.6f, true}, {0.2f, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.staticFriction);
    const float z = 30.0f * static_cast<float>(&row - rows.data());
    const Quat tilt = Quat::Euler(0, 0, 20);
    const auto material = Material(0.1f, row.staticFriction, 0, Combine::Average);
    Entity& ramp = StaticBox("ramp", {0, 0, z}, {20, 1, 20});
    ramp.transform().SetRotation(tilt);
    ramp.GetComponent<Collider>()->SetMaterial(material);
    RigidBody& box = BoxBody("box", Vec3(0, 0, z) + tilt * Vec3(0, 1, 0), {1, 1, 1}, true);
    box.SetRotation(tilt);
    box.entity().GetComponent<Collider>()->SetMaterial(material);
    const Vec3 start = box.position();
    Step(50);
    EXPECT_EQ((box.position() - start).magnitude() < 0.05f, row.holds) << box.position() - start;
  }
}

} // namespace
} // namespace vb::test
