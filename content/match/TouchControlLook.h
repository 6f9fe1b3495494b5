#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <vector>

namespace vb {
class Image;
class RectTransform;
class TouchButton;
class TouchStick;
} // namespace vb

/// Draws the on-screen controls' state: the stick's knob follows its deflection and a held button lights up.
class TouchControlLook : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  /// One steering button and the image drawn for it.
  struct ButtonLook {
    vb::Ref<vb::TouchButton> button;
    vb::Ref<vb::Image> image;
  };
  vb::Ref<vb::TouchStick> _stick;   ///< the stick whose knob is drawn
  vb::Ref<vb::RectTransform> _knob; ///< the knob, centred in the stick's base
  float _knobTravel = 0;            ///< canvas units the knob moves at full deflection
  std::vector<ButtonLook> _buttons;
  vb::Color _idle{1, 1, 1, 0.35f}; ///< a button at rest
  vb::Color _held{1, 1, 1, 0.8f};  ///< a button held

protected:
  void LateUpdate() override;

private:
  vb::Vec2 _shownDeflection;
};
