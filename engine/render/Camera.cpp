#include "engine/render/Camera.h"

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

} // namespace

Camera* Camera::main() {
  if (!World::Exists()) return nullptr;
  for (Camera* camera : World::Current().FindAll<Camera>())
    if (camera->entity().CompareTag("MainCamera")) return camera;
  return nullptr;
}

Rect Camera::pixelRect() const {
  // The normalised rectangle is clipped to the screen, as a viewport cannot leave it.
  const float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
  const float x1 = Clamp01(rect.x + rect.width), y1 = Clamp01(rect.y + rect.height);
  const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }

int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The camera's pose without scale, inverted, then z negated: OpenGL's eye looks down -z.
  const Matrix4x4 pose = Matrix4x4::TRS(transform().drawnPosition(), transform().drawnRotation(), Vec3::one());
  return Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const { return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane); }

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec3 eye = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vec3 ndc = projectionMatrix().MultiplyPoint(eye);
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -eye.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  // The point at distance viewport.z in front of the camera, on the line through the viewport point.
  const float halfHeight = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  const Vec3 local{(viewport.x * 2 - 1) * halfHeight * aspect() * viewport.z, (viewport.y * 2 - 1) * halfHeight * viewport.z,
                   viewport.z};
  return transform().drawnPosition() + transform().drawnRotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  const Rect pixels = pixelRect();
  const float w = pixels.width > 0 ? pixels.width : 1.0f;
  const float h = pixels.height > 0 ? pixels.height : 1.0f;
  return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  const Rect pixels = pixelRect();
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
  // Starts on the near plane, heads away from the camera's position.
  const Vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  return Ray(onNear, onNear - transform().drawnPosition());
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

} // namespace vb
