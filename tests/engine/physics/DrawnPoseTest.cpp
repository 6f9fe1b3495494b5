#include "tests/engine/physics/PhysicsScene.h"

#include <cmath>
#include <vector>

namespace vb::test {
namespace {

constexpr Vec3 VELOCITY{3, 0, -1.5f};
constexpr float SPIN = 2; // radians per second about y

/// A ball moving and turning steadily, with a child (a mesh would sit there) off its centre.
struct SteadyBall {
  PhysicsWorld physics;
  World world;
  RigidBody* ball = nullptr;
  Transform* child = nullptr;

  SteadyBall() {
    world.AddSystem(physics);
    Entity& entity = Entity::Create("Ball");
    entity.AddComponent<SphereCollider>().SetRadius(0.5f);
    ball = &entity.AddComponent<RigidBody>();
    ball->SetUseGravity(false);
    ball->SetDrag(0);
    ball->SetAngularDrag(0);
    child = &Entity::Create("Shell", &entity.transform()).transform();
    child->SetLocalPosition({1, 0, 0});
    world.RunFrame(0.02); // joins the simulation
    ball->SetVelocity(VELOCITY);
    ball->SetAngularVelocity({0, SPIN, 0});
  }
};

TEST(DrawnPose, ASteadyBodyIsDrawnEvenlySpacedAtAnyFrameRate) {
  struct Row {
    const char* what;
    double frameTime;
  };
  const Row rows[] = {
      {"60 Hz: one frame in six has no step", 1.0 / 60},
      {"144 Hz", 1.0 / 144},
      {"as fast as the steps", 0.02},
      {"7 Hz: several steps a frame", 1.0 / 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SteadyBall scene;
    std::vector<Vec3> drawn;
    std::vector<float> yaw;
    for (int frame = 0; frame < 40; ++frame) {
      scene.world.RunFrame(row.frameTime);
      const Transform& t = scene.ball->transform();
      drawn.push_back(t.drawnPosition());
      const Vec3 ahead = t.drawnRotation() * Vec3::forward();
      yaw.push_back(std::atan2(ahead.x, ahead.z));
      // The child is drawn where the drawn body carries it.
      const Vec3 carried = t.drawnPosition() + t.drawnRotation() * Vec3(1, 0, 0);
      EXPECT_LT(Vec3::Distance(scene.child->drawnPosition(), carried), 1e-4f) << "frame " << frame;
      EXPECT_LT(Vec3::Distance(scene.child->drawnLocalToWorldMatrix().MultiplyPoint3x4(Vec3::zero()), carried), 1e-4f);
    }
    const Vec3 stride = VELOCITY * static_cast<float>(row.frameTime);
    // The first frames still catch up with the body's start; from then on every stride is the same.
    for (size_t i = 3; i < drawn.size(); ++i) {
      EXPECT_LT(Vec3::Distance(drawn[i] - drawn[i - 1], stride), 1e-4f) << "frame " << i;
      const float turned = std::remainder(yaw[i] - yaw[i - 1], 2 * 3.14159265f);
      EXPECT_NEAR(std::abs(turned), SPIN * row.frameTime, 1e-4) << "frame " << i;
    }
  }
}

TEST(DrawnPose, GameLogicReadsTheSimulationAndAMovedBodyIsDrawnWhereItWasPut) {
  SteadyBall scene;
  for (int frame = 0; frame < 5; ++frame) scene.world.RunFrame(1.0 / 60);
  Transform& t = scene.ball->transform();
  EXPECT_EQ(t.position(), scene.ball->position()) << "the transform holds the simulated pose";
  EXPECT_GT(Vec3::Distance(t.drawnPosition(), t.position()), 0.01f) << "drawn a step behind";

  scene.ball->SetPosition({20, 0, 0});
  EXPECT_EQ(t.drawnPosition(), Vec3(20, 0, 0)) << "a teleport shows at once, not as a slide";
  scene.world.RunFrame(1.0 / 60);
  const Vec3 drawn = t.drawnPosition();
  EXPECT_GE(drawn.x, 20.0f);
  EXPECT_LE(drawn.x, t.position().x) << "from the new place towards the simulated one";

  scene.ball->Sleep();
  scene.world.RunFrame(1.0 / 60);
  scene.world.RunFrame(1.0 / 60);
  EXPECT_EQ(t.drawnPosition(), t.position()) << "a resting body is drawn where it rests";
}

TEST(DrawnPose, AGivenDrawnPoseCarriesTheBodyAndItsChildrenUntilClearedAndTheSimulationGoesOn) {
  SteadyBall scene;
  for (int frame = 0; frame < 5; ++frame) scene.world.RunFrame(1.0 / 60);
  Transform& t = scene.ball->transform();
  const Quat turned = Quat::Euler(0, 90, 0);
  t.SetDrawnPose({-5, 3, 7}, turned);
  for (int frame = 0; frame < 3; ++frame) {
    scene.world.RunFrame(1.0 / 60);
    EXPECT_EQ(t.drawnPosition(), Vec3(-5, 3, 7)) << "frame " << frame << ": not where the step left it";
    EXPECT_LT(Quat::Angle(t.drawnRotation(), turned), 0.01f);
    // The child hangs off the drawn body: one unit along its turned x, which now points along -z.
    EXPECT_LT(Vec3::Distance(scene.child->drawnPosition(), {-5, 3, 6}), 1e-4f);
    EXPECT_LT(Vec3::Distance(scene.child->drawnLocalToWorldMatrix().MultiplyPoint3x4(Vec3::zero()), {-5, 3, 6}), 1e-4f);
  }
  EXPECT_EQ(t.position(), scene.ball->position()) << "game logic still reads the simulation";
  EXPECT_GT(t.position().x, 0.1f) << "which moved on meanwhile";
  t.ClearDrawnPose();
  EXPECT_LT(Vec3::Distance(t.drawnPosition(), t.position()), 0.2f) << "drawn along its own path again";
}

} // namespace
} // namespace vb::test
