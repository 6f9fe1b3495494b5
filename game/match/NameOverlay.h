#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <string>
#include <vector>

namespace vb {
class Camera;
class CanvasGroup;
class Label;
class RectTransform;
class Transform;
class TransitionAnimator;
} // namespace vb

/// A name tag that stays above a car on screen: after every frame update it puts its rectangle at the
/// screen point of its target raised along the camera's up direction. With a look group it also fades
/// with the target's distance from the camera, and vanishes while it would cover a hint that shows or its point
/// lies outside the camera's view (or the camera is off). A name at the view's edge slides back inside the
/// view, so with two views on the screen it never overhangs into the other.
class NameOverlay : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  vb::Ref<vb::RectTransform> _rt;            ///< the tag's rectangle (this entity's, found on first use)
  vb::Ref<vb::Transform> _target;            ///< what the tag follows; none: the tag stays where it is
  vb::Ref<vb::Camera> _cam;                  ///< the camera that projects the target onto the screen
  float _yOffset = 1;                        ///< height above the target along the camera's up, world units
  vb::Ref<vb::Label> _text;                  ///< the name label (found among the children on first use)
  vb::Ref<vb::CanvasGroup> _look;            ///< the opacity the distance and the hints set; none: neither applies
  float _nearDistance = 20;                  ///< fully opaque up to this distance from the camera, world units
  float _farDistance = 60;                   ///< faded to `_farAlpha` from this distance on
  float _farAlpha = 0.3f;
  std::vector<vb::Ref<vb::RectTransform>> _keepClearOf; ///< hints the tag never covers while they show

  /// The name label, looked up on first use.
  vb::Label* text();
  /// The tag's rectangle, looked up on first use.
  vb::RectTransform* rt();

  /// The look's opacity for a target this far from the camera, before the hints are considered.
  float DistanceAlpha(float distance) const;

  /// How far to move `area` to bring it inside `view` (centred across an axis it is too long for).
  static vb::Vec2 ShiftInside(const vb::Rect& area, const vb::Rect& view);
  /// The name's text as it stands on the screen, pixels (the whole rectangle without a label).
  vb::Rect TextRect() const;

  /// Shows the tag following `target` with `name` (may hold a line break and a size tag) in `color`.
  void Init(vb::Transform& target, const std::string& name, const vb::Color& color);

protected:
  void Start() override;
  void LateUpdate() override;

private:
  bool CoversAShownHint() const;

  vb::Ref<vb::TransitionAnimator> _fader; ///< this tag's show and hide animations, if any (found at the start)
};
