#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <string>

namespace vb {
class Camera;
class Entity;
class RigidBody;
class Transform;
} // namespace vb

/// A follow camera that stays where it stands and turns to a look target placed a little ahead of
/// the followed entity (leading it by its speed), kept inside the area between `_boundMin` and
/// `_boundMax` shrunk by the ground the view covers. Works on its own where the content places it.
class CameraController : public vb::Component {
public:
  vb::Vec3 _targetOffset;             ///< current lead of the look target ahead of the followed entity
  vb::Ref<vb::Camera> _cam;           ///< the camera on the same entity (found at creation)
  bool _isTweening = false;           ///< while set, following pauses
  vb::Ref<vb::RigidBody> _followBody; ///< body of the followed entity (found on first use)
  vb::Vec3 _viewPlaneSize;            ///< half the ground area in view, x and z (measured at creation)
  vb::Bounds _camBounds;              ///< where the look target may go
  vb::Ref<vb::Transform> _target;     ///< the look target the camera turns to
  vb::Ref<vb::Entity> _followObj;     ///< the entity followed
  float _followOffset = 2;            ///< lead distance at a speed of 10 or more
  float _offsetMoveSpeed = 5;         ///< how fast the lead changes, units per second
  vb::Ref<vb::Transform> _boundMax;   ///< one corner of the area the view keeps within
  vb::Ref<vb::Transform> _boundMin;   ///< the opposite corner

  /// The look target.
  vb::Transform* target() const { return _target.get(); }
  /// True while a tween pauses the following.
  bool isTweening() const { return _isTweening; }
  /// The camera on this entity.
  vb::Camera* cam() const { return _cam.get(); }

  /// Turns the camera to look at the target, world up as up; its position stays.
  void LookAtTarget();
  /// Moves the look target after the followed entity (with the speed lead, inside the bounds) and looks at it.
  void DoFollowing();
  /// True when the point shows within the view widened by `tolerance` (viewport units); depth is ignored.
  bool IsOnScreen(const vb::Vec3& pos, float tolerance) const;
  /// At the end of this frame saves a size.x by size.y block from the middle of the screen as
  /// <data folder>/Screenshots/SCREEN_<filename>.png (headless: logs and saves nothing).
  void CaptureScreenShot(const vb::Vec2& size, const std::string& filename);
  /// Pauses the following for `time` seconds of game time.
  vb::Sequence BeginTween(float time);

protected:
  void Awake() override;
  void LateUpdate() override;

private:
  void MeasureViewPlane();
  vb::Sequence SaveScreenShot(vb::Vec2 size, std::string filename);
  vb::Ref<vb::Entity> _bodySearchedOn; ///< the followed entity last searched for a body
};
