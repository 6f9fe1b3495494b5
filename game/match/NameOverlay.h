#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>

namespace vb {
class Camera;
class Label;
class RectTransform;
class Transform;
class TransitionAnimator;
} // namespace vb

/// A name tag that stays above a car on screen: after every frame update it puts its rectangle at the
/// screen point of its target raised along the camera's up direction.
class NameOverlay : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  vb::Ref<vb::RectTransform> _rt;            ///< the tag's rectangle (this entity's, found on first use)
  vb::Ref<vb::Transform> _target;            ///< what the tag follows; none: the tag stays where it is
  vb::Ref<vb::Camera> _cam;                  ///< the camera that projects the target onto the screen
  float _yOffset = 1;                        ///< height above the target along the camera's up, world units
  vb::Ref<vb::Label> _text;                  ///< the name label (found among the children on first use)

  /// The name label, looked up on first use.
  vb::Label* text();
  /// The tag's rectangle, looked up on first use.
  vb::RectTransform* rt();

  /// Shows the tag following `target` with `name` (may hold a line break and a size tag) in `color`.
  void Init(vb::Transform& target, const std::string& name, const vb::Color& color);

protected:
  void Start() override;
  void LateUpdate() override;

private:
  vb::Ref<vb::TransitionAnimator> _fader; ///< this tag's show and hide animations, if any (found at the start)
};
