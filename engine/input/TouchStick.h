#pragma once

#include "engine/core/Component.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerTracker.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vb {

/// An on-screen stick: a pointer that goes down on its area takes hold of it and deflects it, measured
/// from the area's centre over the radius of the circle the area holds, until it goes up (it may wander
/// off the area meanwhile). Feeds the device's left stick only below an enabled TouchControls.
class TouchStick : public Component {
public:
  /// Its area in fractions of the screen, origin lower-left (see TouchButton::area).
  Rect area{0, 0, 0.3f, 0.4f};

  /// True while a pointer holds it.
  bool isHeld() const { return _pointerId.has_value(); }
  /// The deflection, at most length 1 (for drawing the knob); zero while nothing holds it.
  Vec2 deflection() const { return _deflection; }
  /// Follows the pointers this frame and adds the deflection to `state`'s stick.
  void Track(std::span<const PointerTracker::Pointer> pointers, InputState& state);

private:
  std::optional<int64_t> _pointerId;
  Vec2 _deflection;
};

} // namespace vb
