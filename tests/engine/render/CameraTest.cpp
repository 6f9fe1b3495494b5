#include "engine/render/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vb {
namespace {

class CameraTest : public ::testing::Test {
protected:
  void SetUp() override { Screen::SetSize(1280, 720); }

  Camera& MakeCamera(const Vec3& position = Vec3::zero(), const Vec3& euler = Vec3::zero()) {
    Entity& entity = Entity::Create("Camera");
    entity.transform().SetPosition(position);
    entity.transform().SetEulerAngles(euler);
    return entity.AddComponent<Camera>();
  }

  World world;
};

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, PointAtPlusXLandsOnTheRightHalf) {
  const Camera& camera = MakeCamera();
  EXPECT_GT(camera.WorldToScreenPoint({3, 0, 10}).x, 640.0f);
  EXPECT_LT(camera.WorldToScreenPoint({-3, 0, 10}).x, 640.0f);
  EXPECT_GT(camera.WorldToScreenPoint({0, 3, 10}).y, 360.0f) << "screen y grows upwards";
}

TEST_F(CameraTest, WorldToScreenTable) {
  // tan(30 degrees) spans half the height at 60 degrees of vertical view; the aspect is 16:9.
  const float halfHeight = std::tan(30 * Mathf::Deg2Rad), halfWidth = halfHeight * 1280.0f / 720.0f;
  struct Row {
    const char* what;
    Vec3 cameraPosition, cameraEuler, world, screen;
  };
  const Row rows[] = {
      {"centre", {}, {}, {0, 0, 10}, {640, 360, 10}},
      {"right edge", {}, {}, {halfWidth * 10, 0, 10}, {1280, 360, 10}},
      {"top edge", {}, {}, {0, halfHeight * 5, 5}, {640, 720, 5}},
      {"lower-left corner", {}, {}, {-halfWidth * 2, -halfHeight * 2, 2}, {0, 0, 2}},
      {"moved camera", {5, 1, -3}, {}, {5, 1, 7}, {640, 360, 10}},
      // Yawed to look along +x, the camera's right is -z.
      {"yawed camera", {}, {0, 90, 0}, {10, 0, -halfWidth * 10}, {1280, 360, 10}},
      // Pitched down 90 degrees it looks along -y with +z at the top of the picture.
      {"camera looking down", {0, 10, 0}, {90, 0, 0}, {0, 0, halfHeight * 10}, {640, 720, 10}},
      {"behind the camera", {}, {}, {0, 0, -4}, {640, 360, -4}},
  };
  for (const Row& row : rows) {
    world.scenes().DestroyAllEntities();
    const Camera& camera = MakeCamera(row.cameraPosition, row.cameraEuler);
    ExpectNear(camera.WorldToScreenPoint(row.world), row.screen, 0.05f, row.what);
    ExpectNear(camera.ScreenToWorldPoint(row.screen), row.world, 1e-3f, row.what);
  }
}

TEST_F(CameraTest, ViewportRectPlacesThePictureOnItsPartOfTheScreen) {
  Camera& camera = MakeCamera();
  camera.rect = {0.5f, 0, 0.5f, 0.5f};
  EXPECT_EQ(camera.pixelRect(), Rect(640, 0, 640, 360));
  EXPECT_FLOAT_EQ(camera.aspect(), 640.0f / 360.0f);
  ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {960, 180, 10}, 0.05f, "centre of the quarter");
  ExpectNear(camera.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10}, 1e-5f, "viewport centre");
  ExpectNear(camera.ScreenToViewportPoint({640, 360, 3}), {0, 1, 3}, 1e-5f, "upper-left of the quarter");
  ExpectNear(camera.ViewportToScreenPoint({1, 1, 3}), {1280, 360, 3}, 1e-5f, "upper-right of the quarter");
  camera.rect = {0.75f, -0.5f, 1, 1};
  EXPECT_EQ(camera.pixelRect(), Rect(960, 0, 320, 360)) << "clipped to the screen";
}

TEST_F(CameraTest, RayThroughAScreenPointPassesThroughTheWorldPointThere) {
  const Camera& camera = MakeCamera({2, 3, -5}, {20, -30, 0});
  const Vec3 target{-1, 0.5f, 6};
  const Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(target));
  EXPECT_NEAR(camera.WorldToViewportPoint(ray.origin).z, camera.nearClipPlane, 1e-4f) << "starts on the near plane";
  const Vec3 toTarget = target - ray.origin;
  ExpectNear(ray.direction, toTarget.normalized(), 1e-4f, "heads for the target");
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  Camera& untagged = MakeCamera();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& tagged = MakeCamera();
  tagged.entity().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  untagged.entity().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &untagged);
}

} // namespace
} // namespace vb
