/*
 * Keeps a standing camera turned towards a look target that runs slightly ahead of the followed
 * entity. At creation it measures how much ground the view covers and derives the bounds for the
 * target from that. Each late update then works out the lead from the body's speed, moves the
 * target within those bounds and turns the camera to it, unless a tween has paused this.
 * Screenshots are a separate path that runs as a sequence.
 */
#include "game/match/CameraController.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Plane.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/services/FileLocations.h"
#include "game/shell/MathUtil.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

/// Where the camera's ray through a viewport corner meets the plane, or `fallback` when it never
/// meets it in front of the camera.
vb::Vec3 CornerOnPlane(const vb::Camera& cam, const vb::Vec3& viewport, const vb::Plane& plane, const vb::Vec3& fallback) {
  // Viewport coordinates run from 0 to 1, so the callers' (0, 0) and (1, 1) are opposite corners
  // of the picture.
  const vb::Ray ray = cam.ViewportPointToRay(viewport);
  float enter = 0;
  return plane.Raycast(ray, enter) ? ray.GetPoint(enter) : fallback;
}

} // namespace

void CameraController::Awake() {
  // Must come before the measuring, which returns without setting any bounds when there is no
  // camera.
  _cam = GetComponent<vb::Camera>();
  MeasureViewPlane();
}

void CameraController::MeasureViewPlane() {
  vb::Camera* camera = _cam.get();
  vb::Transform* look = _target.get();
  if (!camera || !look) return;
  const vb::Vec3 centre = look->position();
  const vb::Plane ground(vb::Vec3::up(), centre);
  const vb::Vec3 bottomLeft = CornerOnPlane(*camera, {0, 0, 0}, ground, centre);
  const vb::Vec3 topRight = CornerOnPlane(*camera, {1, 1, 0}, ground, centre);
  // The smaller half-extent is taken on each axis, as a tilted camera sees unequal distances on
  // its two sides. A corner ray that misses the ground yields the centre itself, which makes the
  // size 0 and leaves the bounds unshrunk.
  _viewPlaneSize = {std::min(std::fabs(centre.x - bottomLeft.x), std::fabs(centre.x - topRight.x)), 0,
                    std::min(std::fabs(centre.z - bottomLeft.z), std::fabs(centre.z - topRight.z))};
  // With the corner at x 40 and a half view of 12, the look target may go as far as x 28.
  if (vb::Transform* max = _boundMax.get()) _camBounds.Encapsulate(max->position() - _viewPlaneSize);
  if (vb::Transform* min = _boundMin.get()) _camBounds.Encapsulate(min->position() + _viewPlaneSize);
}

void CameraController::LateUpdate() {
  if (!_isTweening) DoFollowing();
}

void CameraController::DoFollowing() {
  vb::Entity* followed = _followObj.get();
  if (!followed) return;
  const vb::Transform& pose = followed->transform();
  const vb::Vec3 p = pose.position();
  // One search per followed entity, so following an entity without a body searches nothing per frame.
  if (!_followBody && !(_bodySearchedOn == followed)) {
    _followBody = followed->GetComponentInChildren<vb::RigidBody>();
    _bodySearchedOn = followed;
  }
  if (const vb::RigidBody* body = _followBody.get()) {
    // The lead grows with speed up to 10: at speed 5 and an offset of 2 it is 1 unit. MoveTowards
    // spreads changes over time, so turning round from 2 ahead to 2 the other way takes 0.8
    // seconds at the default rate.
    const vb::Vec3 desired = pose.forward() * MathUtil::LerpBetween(0, _followOffset, 0, 10, body->velocity().magnitude());
    _targetOffset = vb::Vec3::MoveTowards(_targetOffset, desired, _offsetMoveSpeed * vb::Time::deltaTime());
  }
  if (vb::Transform* look = _target.get()) look->SetPosition(_camBounds.ClosestPoint(p + _targetOffset));
  LookAtTarget();
}

void CameraController::LookAtTarget() {
  if (vb::Transform* look = _target.get()) transform().LookAt(look->position(), vb::Vec3::up());
}

bool CameraController::IsOnScreen(const vb::Vec3& pos, float tolerance) const {
  const vb::Camera* camera = _cam.get();
  if (!camera) return false;
  const vb::Vec3 v = camera->WorldToViewportPoint(pos);
  // A tolerance of 0.1 accepts coordinates from -0.1 to 1.1 on both axes.
  return v.x >= -tolerance && v.x <= 1 + tolerance && v.y >= -tolerance && v.y <= 1 + tolerance;
}

vb::Sequence CameraController::BeginTween(float time) {
  _isTweening = true;
  co_await vb::WaitSeconds(time);
  _isTweening = false;
}

void CameraController::CaptureScreenShot(const vb::Vec2& size, const std::string& filename) {
  StartSequence(SaveScreenShot(size, filename));
}

// Takes its arguments by value because the sequence outlives the call that started it, and
// references could dangle after the wait.
vb::Sequence CameraController::SaveScreenShot(vb::Vec2 size, std::string filename) {
  // Waits until the frame is drawn, so that the picture is complete.
  co_await vb::EndOfFrame();
  const float width = std::nearbyint(size.x);
  const float height = std::nearbyint(size.y);
  // Centres the block: 800 wide on a 1920 screen starts at x 560.
  const vb::Rect block{(vb::Screen::width() - width) * 0.5f, (vb::Screen::height() - height) * 0.5f, width, height};
  // The read-only data folder is not writable here, so development screenshots go to the user folder.
  const std::string folder = vb::FileLocations::Join(vb::FileLocations::userDir(), "Screenshots");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A folder that already exists is no error; only a real failure ends the sequence without a
  // picture.
  if (error) {
    vb::Log::Error("Camera", "cannot create the screenshot folder '" + folder + "': " + error.message());
    co_return;
  }
  vb::Screenshot::SavePng(vb::FileLocations::Join(folder, "SCREEN_" + filename + ".png"), block);
}
