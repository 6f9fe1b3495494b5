#include "PhysicsScene.h"

#include "engine/core/Assert.h"
#include "engine/physics/Physics.h"

namespace vb::test {
namespace {

constexpr int CAR_LAYER = 8;
constexpr int FLOOR_LAYER = 9;
constexpr int BALL_LAYER = 10;

using Layers = PhysicsScene;

TEST_F(Layers, TheMatrixIsSymmetricAndChecksItsLayers) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(CAR_LAYER, FLOOR_LAYER)) << "every pair collides at first";
  Physics::IgnoreLayerCollision(CAR_LAYER, FLOOR_LAYER);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(FLOOR_LAYER, CAR_LAYER));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(BALL_LAYER, FLOOR_LAYER));
  Physics::IgnoreLayerCollision(FLOOR_LAYER, CAR_LAYER, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(CAR_LAYER, FLOOR_LAYER));

  int failures = 0;
  AssertHook previous = SetAssertHook([&](std::string_view, std::string_view) { ++failures; });
  Physics::IgnoreLayerCollision(32, 0);
  SetAssertHook(previous);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(32, 0));
}

// A body falls onto a floor on layer 9. Cars (layer 8) ignore the floor, the ball (layer 10) does not; the
// matrix and the layers may also change once the body rests.
TEST_F(Layers, DecideWhatCollidesAndChangesApplyAtOnce) {
  enum class Change { None, IgnoreLayers, MoveBodyToCarLayer };
  struct Row {
    const char* label;
    int bodyLayer;
    Change afterLanding;
    bool restsOnFloor;
  };
  const std::vector<Row> rows = {
      {"ball on the floor", BALL_LAYER, Change::None, true},
      {"car through the floor", CAR_LAYER, Change::None, false},
      {"matrix changed while resting", BALL_LAYER, Change::IgnoreLayers, false},
      {"layer changed while resting", BALL_LAYER, Change::MoveBodyToCarLayer, false},
  };
  Physics::IgnoreLayerCollision(CAR_LAYER, FLOOR_LAYER);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const float x = 10.0f * static_cast<float>(&row - rows.data());
    Entity& floor = StaticBox("floor", {x, -0.5f, 0}, {4, 1, 4});
    floor.SetLayer(FLOOR_LAYER);
    RigidBody& body = Ball("body", {x, 2, 0}, 0.5f, true);
    body.entity().SetLayer(row.bodyLayer);
    Record(body.entity());
    Step(60);
    if (row.afterLanding == Change::IgnoreLayers) Physics::IgnoreLayerCollision(BALL_LAYER, FLOOR_LAYER);
    if (row.afterLanding == Change::MoveBodyToCarLayer) body.entity().SetLayer(CAR_LAYER);
    Step(40);
    if (row.restsOnFloor) {
      EXPECT_NEAR(body.position().y, 0.5f, 0.05f);
      EXPECT_EQ(log.KindsOf("body").front(), "enter");
    } else {
      EXPECT_LT(body.position().y, -1.0f);
    }
    EXPECT_EQ(log.Of("body").empty(), row.bodyLayer == CAR_LAYER) << "ignored layers report no contact";
    Physics::IgnoreLayerCollision(BALL_LAYER, FLOOR_LAYER, false);
    Destroy(floor);
    Destroy(body.entity());
    Step();
    log.entries.clear();
  }
}

TEST_F(Layers, IgnoredLayersReportNoTriggers) {
  Entity& zone = StaticBox("zone", {0, 0, 0}, {4, 4, 4});
  zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
  zone.SetLayer(FLOOR_LAYER);
  Record(zone);
  RigidBody& car = Car("car", {0, 0.5f, 0});
  car.entity().SetLayer(CAR_LAYER);
  RigidBody& ball = Ball("ball", {1, 0, 0}, 0.5f);
  ball.entity().SetLayer(BALL_LAYER);
  Physics::IgnoreLayerCollision(CAR_LAYER, FLOOR_LAYER);
  Step(3);
  const std::vector<ContactLog::Entry> heard = log.Of("zone");
  ASSERT_FALSE(heard.empty());
  for (const ContactLog::Entry& entry : heard) EXPECT_EQ(entry.other, "ball");
}

} // namespace
} // namespace vb::test
