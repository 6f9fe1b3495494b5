#include "PhysicsScene.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

namespace vb::test {
namespace {

using Shapes = PhysicsScene;

// A ball drops onto each kind of static shape, whose top is at height 0 under it, and comes to rest there.
TEST_F(Shapes, BodiesLandOnEveryKindOfCollider) {
  struct Row {
    const char* kind;
    void (*build)(Entity& entity);
  };
  const std::vector<Row> rows = {
      {"box",
       [](Entity& e) {
         auto& box = e.AddComponent<BoxCollider>();
         box.SetSize({2, 1, 2});
         box.SetCenter({0, -0.5f, 0});
       }},
      {"sphere",
       [](Entity& e) {
         auto& sphere = e.AddComponent<SphereCollider>();
         sphere.SetRadius(1);
         sphere.SetCenter({0, -1, 0});
       }},
      {"capsule along x",
       [](Entity& e) {
         auto& capsule = e.AddComponent<CapsuleCollider>();
         capsule.SetDirection(CapsuleCollider::Direction::X);
         capsule.SetRadius(0.5f);
         capsule.SetHeight(3);
         capsule.SetCenter({0, -0.5f, 0});
       }},
      {"triangle mesh",
       [](Entity& e) {
         e.AddComponent<MeshCollider>().SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 1, 2, 0, 2, 3});
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    const float x = 10.0f * static_cast<float>(&row - rows.data());
    Entity& ground = Entity::Create(row.kind);
    ground.transform().SetPosition({x, 0, 0});
    row.build(ground);
    RigidBody& ball = Ball("ball", {x, 2, 0}, 0.5f, true);
    Record(ball.entity());
    ASSERT_TRUE(StepUntilHeard("ball", 60));
    const ContactLog::Entry landing = log.Of("ball").front();
    EXPECT_EQ(landing.other, row.kind);
    ASSERT_FALSE(landing.collision.contacts.empty());
    for (const ContactPoint& contact : landing.collision.contacts) {
      EXPECT_NEAR(contact.normal.y, 1, 1e-3f) << contact.normal;
      EXPECT_NEAR((contact.point - Vec3(x, 0, 0)).magnitude(), 0, 0.05f) << contact.point;
    }
    Step(30);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.05f);
    Destroy(ground);
    Destroy(ball.entity());
    log.entries.clear();
  }
}

TEST_F(Shapes, ShapesFollowTheirSettingsAndTheEntitysScale) {
  Entity& post = Entity::Create("post");
  post.transform().SetLocalScale({2, 2, 2});
  auto& box = post.AddComponent<BoxCollider>();
  Step();
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Ray({-10, 0, 0}, {1, 0, 0}), 100, hit, ~0u, false));
  EXPECT_NEAR(hit.point.x, -1, 1e-3f) << "a unit box scaled twice";
  box.SetSize({3, 1, 1});
  box.SetCenter({1, 0, 0});
  ASSERT_TRUE(physics.Raycast(Ray({-10, 0, 0}, {1, 0, 0}), 100, hit, ~0u, false));
  EXPECT_NEAR(hit.point.x, -1, 1e-3f) << "centre 2 - half size 3";
  box.SetSize({0, 1, 1});
  EXPECT_FALSE(physics.Raycast(Ray({-10, 0, 0}, {1, 0, 0}), 100, hit, ~0u, false)) << "no shape, out of the simulation";
}

} // namespace
} // namespace vb::test
