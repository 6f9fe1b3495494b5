#include "PhysicsScene.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace vb::test {
namespace {

constexpr int WALL_LAYER = 3;

/// Along +z from the origin: a box face at 2.5, a ball surface at 6, a capsule surface at 10, a trigger face at
/// 13.5 and a mesh wall on layer 3 at 16.
class Raycasts : public PhysicsScene {
protected:
  Raycasts() {
    StaticBox("box", {0, 0, 3}, {1, 1, 1});
    Ball("ball", {0, 0, 7}, 1);
    Entity& capsule = Entity::Create("capsule");
    capsule.transform().SetPosition({0, 0, 10.5f});
    capsule.AddComponent<CapsuleCollider>().SetRadius(0.5f);
    StaticBox("zone", {0, 0, 14}, {2, 2, 1}).GetComponent<Collider>()->SetIsTrigger(true);
    Entity& wall = Entity::Create("wall");
    wall.SetLayer(WALL_LAYER);
    wall.transform().SetPosition({0, 0, 16});
    wall.AddComponent<MeshCollider>().SetMesh({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}, {0, 1, 2, 0, 2, 3});
  }

  std::vector<std::string> NamesOf(std::vector<RaycastHit> hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.entity->name());
    return names;
  }

  const Ray forward{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(Raycasts, NearestHitCarriesDistancePointNormalAndCollider) {
  struct Row {
    const char* label;
    Ray ray;
    float maxDistance;
    uint32_t layerMask;
    bool includeTriggers;
    const char* expected; ///< null: no hit
    float distance;
    Vec3 normal;
  };
  const Ray back{{0, 0, 30}, {0, 0, -1}};
  const std::vector<Row> rows = {
      {"nearest first", forward, 100, Physics::ALL_LAYERS, false, "box", 2.5f, {0, 0, -1}},
      {"out of reach", forward, 2.4f, Physics::ALL_LAYERS, false, nullptr, 0, {}},
      {"from the far side", back, 100, Physics::ALL_LAYERS, false, "wall", 14, {0, 0, 1}},
      {"masked wall", back, 100, ~(1u << WALL_LAYER), false, "capsule", 19, {0, 0, 1}},
      {"trigger when asked", back, 100, ~(1u << WALL_LAYER), true, "zone", 15.5f, {0, 0, 1}},
      {"unlimited length",
       Ray({0, 0, -500}, {0, 0, 1}),
       Physics::INFINITE_DISTANCE,
       Physics::ALL_LAYERS,
       false,
       "box",
       502.5f,
       {0, 0, -1}},
      {"sideways onto the ball", Ray({-10, 0, 7}, {1, 0, 0}), 100, Physics::ALL_LAYERS, false, "ball", 9, {-1, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    RaycastHit hit;
    const bool found = Physics::Raycast(row.ray, row.maxDistance, hit, row.layerMask, row.includeTriggers);
    ASSERT_EQ(found, row.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.entity->name(), row.expected);
    EXPECT_EQ(hit.collider, hit.entity->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, row.distance, 2e-3f);
    EXPECT_NEAR((hit.point - row.ray.GetPoint(row.distance)).magnitude(), 0, 2e-3f) << hit.point;
    EXPECT_NEAR((hit.normal - row.normal).magnitude(), 0, 1e-3f) << hit.normal;
  }
}

TEST_F(Raycasts, AllHitsOnePerColliderFilteredLikeTheNearest) {
  EXPECT_EQ(NamesOf(Physics::RaycastAll(forward, 100)), (std::vector<std::string>{"box", "ball", "capsule", "wall"}));
  EXPECT_EQ(NamesOf(Physics::RaycastAll(forward, 100, Physics::ALL_LAYERS, true)),
            (std::vector<std::string>{"box", "ball", "capsule", "zone", "wall"}));
  EXPECT_EQ(NamesOf(Physics::RaycastAll(forward, 9, ~(1u << WALL_LAYER))), (std::vector<std::string>{"box", "ball"}));
  EXPECT_TRUE(Physics::RaycastAll(Ray({0, 50, 0}, {0, 1, 0}), 100).empty());
}

TEST_F(Raycasts, SeeWhatMovedSinceTheLastStep) {
  Step(); // the ball is simulated now
  RigidBody& ball = *FindFirst<RigidBody>();
  ball.transform().SetPosition({0, 0, 1.5f}); // in front of the box
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward, 100, hit));
  EXPECT_EQ(hit.entity->name(), "ball");
  EXPECT_NEAR(hit.distance, 0.5f, 2e-3f);

  StaticBox("late", {0, 0, 0.5f}, {1, 1, 0.2f});
  ASSERT_TRUE(Physics::Raycast(forward, 100, hit));
  EXPECT_EQ(hit.entity->name(), "late") << "colliders made since the step count too";
}

} // namespace
} // namespace vb::test
