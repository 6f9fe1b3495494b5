#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <optional>

namespace vb {
class Camera;
class Entity;
class RectTransform;
class Transform;
} // namespace vb

namespace Tovi {

/// A pointer at the edge of the screen towards the ball while play goes on and the ball is out of the
/// picture (the camera keeps the player's car when the two are far apart): after every frame update it
/// stands where the line from the middle of the view towards the ball meets the edge, kept a margin
/// in, its arrow turned that way (inside the camera's own part of the screen, for a split screen's views). It
/// hides while the ball is in view, its camera is off or no match is being played.
class BallPointer : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view

  vb::Ref<vb::Camera> _cam;       ///< the camera whose picture the ball may leave
  vb::Ref<vb::RectTransform> _rt; ///< the pointer's rectangle, placed on the screen (content)
  vb::Ref<vb::Transform> _turn;   ///< turned so its +x points at the ball (content)
  vb::Ref<vb::Entity> _look;      ///< what is shown while the ball is out of view (content)
  float _edgeMargin = 0.07f;      ///< how far in from the edge the pointer stands, a share of the screen height
  float _topMargin = 0.2f;        ///< the same at the top, where it and its arrow keep below the score and clock
  float _viewSlack = 0.02f;       ///< the ball counts as in view this share of the view beyond its edges

  /// Where on `screen` (pixels) the pointer to a ball at `ballInCamera` (camera space: x right, y up,
  /// z forward) stands and the way its arrow points (degrees from +x, counter-clockwise); nothing while
  /// the ball is in view of a camera with this vertical field of view and aspect.
  struct Placement {
    vb::Vec2 position;
    float angle;
  };
  std::optional<Placement> Place(const vb::Vec3& ballInCamera, float fieldOfView, float aspect, const vb::Rect& screen) const;

protected:
  void LateUpdate() override;
};

} // namespace Tovi
