#include "engine/rig/CameraTargetGroup.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vb {
namespace {

struct Member {
  Vec3 position;
  float weight;
  float radius;
};

CameraTargetGroup& MakeGroup(const std::vector<Member>& members) {
  auto& group = Entity::Create("Group").AddComponent<CameraTargetGroup>();
  for (const Member& m : members) {
    Entity& target = Entity::Create("Target");
    target.transform().SetPosition(m.position);
    group.targets.push_back({&target.transform(), m.weight, m.radius});
  }
  return group;
}

TEST(CameraTargetGroupTest, CentreIsWeightedAndTheSizeHoldsEveryTargetsSphere) {
  struct Row {
    const char* what;
    std::vector<Member> members;
    Vec3 center;
    Vec3 boxMin;
    Vec3 boxMax;
  };
  const Row rows[] = {
      {"car and ball", {{{0, 0, 0}, 1, 2}, {{9, 0, 0}, 0.8f, 2}}, {4, 0, 0}, {-2, -2, -2}, {11, 2, 2}},
      {"one target", {{{3, 1, -4}, 0.5f, 1.5f}}, {3, 1, -4}, {1.5f, -0.5f, -5.5f}, {4.5f, 2.5f, -2.5f}},
      {"weightless targets are left out", {{{0, 0, 10}, 1, 1}, {{50, 0, 0}, 0, 1}}, {0, 0, 10}, {-1, -1, 9}, {1, 1, 11}},
      {"four cars",
       {{{-5, 0, 0}, 1, 2}, {{5, 0, 0}, 1, 2}, {{0, 0, -5}, 1, 2}, {{0, 0, 5}, 1, 2}},
       {0, 0, 0},
       {-7, -2, -7},
       {7, 2, 7}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    World world;
    CameraTargetGroup& group = MakeGroup(row.members);
    EXPECT_FALSE(group.isEmpty());
    EXPECT_EQ(group.weightedCenter(), row.center);
    EXPECT_EQ(group.boundingBox().min(), row.boxMin);
    EXPECT_EQ(group.boundingBox().max(), row.boxMax);
    group.UpdateTransform();
    EXPECT_EQ(group.transform().position(), row.center);
  }
}

TEST(CameraTargetGroupTest, TargetsThatAreGoneAreLeftOut) {
  World world;
  CameraTargetGroup& group = MakeGroup({{{0, 0, 0}, 1, 1}, {{10, 0, 0}, 1, 1}});
  group.transform().SetPosition({-3, 0, 0});
  Destroy(group.targets[1].target->entity());
  world.RunFrame(0.02);
  EXPECT_EQ(group.weightedCenter(), Vec3(0, 0, 0));
  Destroy(group.targets[0].target->entity());
  world.RunFrame(0.02);
  EXPECT_TRUE(group.isEmpty());
  EXPECT_EQ(group.weightedCenter(), Vec3(-3, 0, 0)); // an empty group stays where it is
  EXPECT_EQ(group.boundingBox().size(), Vec3::zero());
  EXPECT_EQ(group.FramingDistance(Quat::identity(), 60, 1.5f), 0);
}

// How far out from the view's centre a point lies, as a fraction of the half-view (1: on the edge).
float EdgeFraction(const Vec3& viewport) { return std::max(std::abs(viewport.x - 0.5f), std::abs(viewport.y - 0.5f)) * 2; }

TEST(CameraTargetGroupTest, ACameraFramingTheGroupKeepsEveryTargetInView) {
  struct Row {
    const char* what;
    int screenWidth;
    int screenHeight;
    float fov;
    Vec3 followOffset;
    std::vector<Member> members;
    bool fillsView; ///< some target reaches an edge of the view
  };
  const std::vector<Member> faceoff = {
      {{0, 1, 0}, 0.8f, 2}, {{-8, 0.5f, -20}, 1, 2}, {{8, 0.5f, -20}, 1, 2}, {{-8, 0.5f, 20}, 1, 2}, {{8, 0.5f, 20}, 1, 2}};
  const Row rows[] = {
      {"faceoff from behind and above", 1280, 720, 40, {0, 1, -1}, faceoff, true},
      {"faceoff on a portrait screen", 720, 1280, 40, {0, 1, -1}, faceoff, true},
      {"car and ball from the side", 1280, 720, 60, {1, 0.5f, 0}, {{{0, 0.5f, 0}, 1, 2}, {{30, 1, 12}, 0.8f, 2}}, true},
      {"wide view, far apart", 1280, 720, 90, {0, 2, -1}, {{{-40, 0, 0}, 1, 2}, {{40, 0, 30}, 0.8f, 2}}, true},
      {"offset longer than the fit", 1280, 720, 60, {0, 60, -80}, {{{0, 0, 0}, 1, 2}, {{5, 0, 0}, 0.8f, 2}}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    World world;
    Screen::SetSize(row.screenWidth, row.screenHeight);
    Entity& screen = Entity::Create("Screen");
    Camera& camera = screen.AddComponent<Camera>();
    screen.AddComponent<CameraBrain>();
    CameraTargetGroup& group = MakeGroup(row.members);
    auto& vcam = Entity::Create("Framing").AddComponent<VirtualCamera>();
    vcam.follow = vcam.lookAt = &group.transform();
    vcam.followOffset = row.followOffset;
    vcam.fieldOfView = row.fov;
    world.RunFrame(0.02);

    EXPECT_GE(Vec3::Distance(screen.transform().position(), group.weightedCenter()), row.followOffset.magnitude() - 1e-3f);
    float farthest = 0;
    for (const Member& m : row.members) {
      for (const Vec3& side : {screen.transform().right(), screen.transform().up()}) {
        for (float sign : {-1.0f, 1.0f}) {
          const Vec3 viewport = camera.WorldToViewportPoint(m.position + side * (sign * m.radius));
          EXPECT_GT(viewport.z, camera.nearClipPlane);
          EXPECT_LE(EdgeFraction(viewport), 1.0f + 1e-4f) << "target at " << m.position << ": " << viewport;
          farthest = std::max(farthest, EdgeFraction(viewport));
        }
      }
    }
    EXPECT_EQ(farthest > 0.9f, row.fillsView) << farthest;
    EXPECT_EQ(farthest < 0.3f, !row.fillsView) << farthest;
  }
  Screen::SetSize(1280, 720);
}

TEST(CameraTargetGroupTest, TheFramingFollowsTheTargetsAsTheyMove) {
  World world;
  Screen::SetSize(1280, 720);
  Entity& screen = Entity::Create("Screen");
  Camera& camera = screen.AddComponent<Camera>();
  screen.AddComponent<CameraBrain>();
  CameraTargetGroup& group = MakeGroup({{{0, 0, 0}, 1, 2}, {{4, 0, 0}, 0.8f, 2}});
  auto& vcam = Entity::Create("Gameplay").AddComponent<VirtualCamera>();
  vcam.follow = vcam.lookAt = &group.transform();
  vcam.followOffset = {0, 1, -1};
  Transform& ball = *group.targets[1].target;
  for (const Vec3& ballAt : {Vec3(4, 0, 0), Vec3(30, 0, 25), Vec3(-20, 3, -40)}) {
    SCOPED_TRACE(::testing::PrintToString(ballAt));
    ball.SetPosition(ballAt);
    world.RunFrame(0.02);
    for (const auto& member : group.targets) {
      const Vec3 viewport = camera.WorldToViewportPoint(member.target->position());
      EXPECT_LE(EdgeFraction(viewport), 1.0f) << viewport;
    }
    EXPECT_LE(EdgeFraction(camera.WorldToViewportPoint(group.weightedCenter())), 1e-3f); // the centre stays in the middle
  }
}

TEST(CameraTargetGroupTest, APullOutLimitKeepsTheFirstTargetInViewWithRoom) {
  struct Row {
    const char* what;
    Vec3 ball;
    bool limited; ///< the pair does not fit within the limit
  };
  const Row rows[] = {
      {"close together: framed as a pair", {6, 0, 8}, false},
      {"far up the pitch", {0, 0, 90}, true},
      {"far behind and to the side", {-40, 0, -70}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    World world;
    Screen::SetSize(1280, 720);
    Entity& screen = Entity::Create("Screen");
    Camera& camera = screen.AddComponent<Camera>();
    screen.AddComponent<CameraBrain>();
    CameraTargetGroup& group = MakeGroup({{{0, 0, 0}, 1, 2}, {row.ball, 0.8f, 2}});
    auto& vcam = Entity::Create("Play").AddComponent<VirtualCamera>();
    vcam.follow = vcam.lookAt = &group.transform();
    vcam.followOffset = {0, 16.7f, -19.9f};
    vcam.fieldOfView = 40;
    vcam.maxDistance = 42;
    world.RunFrame(0.02);
    // The first target stands no deeper than 1.25 times the limit: a 2.2-unit car stays 40 px tall at 720p.
    const Vec3 at = screen.transform().position();
    const float depth = Vec3::Dot(group.targets[0].target->position() - at, screen.transform().forward());
    EXPECT_LE(depth, 42 * 1.25f + 1e-2f);
    EXPECT_GE(720 * 2.2f / (2 * depth * std::tan(20 * Mathf::Deg2Rad)), 40);
    // The first target keeps 2.5 times its radius of room inside the view's edges.
    for (const Vec3& side : {screen.transform().right(), screen.transform().up()})
      for (float sign : {-1.0f, 1.0f})
        EXPECT_LE(EdgeFraction(camera.WorldToViewportPoint(side * (sign * (row.limited ? 5.0f : 2.0f)))), 1.0f + 1e-3f);
    EXPECT_EQ(EdgeFraction(camera.WorldToViewportPoint(row.ball)) <= 1.0f, !row.limited);
  }
}

TEST(CameraTargetGroupTest, AStandAreaKeepsTheCameraInsideAndRaisesItToKeepItsDistance) {
  World world;
  Screen::SetSize(1280, 720);
  Entity& screen = Entity::Create("Screen");
  screen.AddComponent<Camera>();
  screen.AddComponent<CameraBrain>();
  Entity& target = Entity::Create("Near the goal");
  target.transform().SetPosition({0, 0, -50});
  auto& vcam = Entity::Create("Play").AddComponent<VirtualCamera>();
  vcam.follow = vcam.lookAt = &target.transform();
  vcam.followOffset = {0, 16, -20};
  vcam.standArea = Bounds({0, 60, 0}, {200, 120, 110}); // z from -55 to 55
  world.RunFrame(0.02);
  const Vec3 at = screen.transform().position();
  EXPECT_NEAR(at.z, -55, 1e-3f) << "no farther back than the goal line";
  EXPECT_NEAR(Vec3::Distance(at, target.transform().position()), vcam.followOffset.magnitude(), 1e-2f);
  EXPECT_GT(at.y, 16) << "climbed instead";
  EXPECT_GT(Vec3::Dot(screen.transform().forward(), (target.transform().position() - at).normalized()), 0.9999f);
  EXPECT_EQ(vcam.heading(), 0) << "the view still heads up the pitch";
}

TEST(CameraTargetGroupTest, TheHeadingIsTheViewsYawWithoutAnythingDrawn) {
  struct Row {
    const char* what;
    Vec3 offset;
    VirtualCamera::OffsetSpace space;
    Vec3 lookAtPosition;
    float heading;
  };
  using Space = VirtualCamera::OffsetSpace;
  const Row rows[] = {
      {"behind and above", {0, 14, -18}, Space::World, {0, 0, 0}, 0},
      {"from the left side", {-20, 10, 0}, Space::World, {0, 0, 0}, 90},
      {"from the far end", {0.01f, 10, 20}, Space::World, {0, 0, 0}, std::atan2(-0.01f, -20.0f) * 57.2957795f},
      {"chasing towards -x", {0, 4, -10}, Space::BehindFollow, {-30, 5, 0}, -90},
      {"chasing up the pitch", {0, 4, -10}, Space::BehindFollow, {3, 0, 30}, std::atan2(3.0f, 30.0f) * 57.2957795f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    World world;
    Entity& follow = Entity::Create("Follow");
    Entity& look = Entity::Create("Look");
    look.transform().SetPosition(row.lookAtPosition);
    auto& vcam = Entity::Create("Camera").AddComponent<VirtualCamera>();
    vcam.follow = &follow.transform();
    vcam.lookAt = row.space == Space::World ? &follow.transform() : &look.transform();
    vcam.followOffset = row.offset;
    vcam.offsetSpace = row.space;
    EXPECT_NEAR(vcam.heading(), row.heading, 1e-3f);
    vcam.Place(16.0f / 9);
    EXPECT_NEAR(std::atan2(vcam.transform().forward().x, vcam.transform().forward().z) * 57.2957795f, row.heading, 1e-2f)
        << "the placed view agrees";
  }
}

} // namespace
} // namespace vb
