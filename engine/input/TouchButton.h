#pragma once

#include "engine/core/Component.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerTracker.h"
#include "engine/math/Rect.h"

#include <span>

namespace vb {

/// An on-screen button that holds a control of the input device while any pointer is down on its
/// area; a finger sliding off lets go. Feeds only below an enabled TouchControls.
class TouchButton : public Component {
public:
  /// The control it holds (the steering buttons are the left and right triggers).
  InputControl control = InputControl::RightTrigger;
  /// Its area in fractions of the screen, origin lower-left; an interface rectangle anchored at these
  /// corners with no offsets covers the same pixels.
  Rect area{0.8f, 0, 0.2f, 0.3f};

  /// True while a pointer holds it (for drawing it lit).
  bool isHeld() const { return _held; }
  /// Works out whether a pointer holds it this frame and, if so, adds its control to `state`.
  void Track(std::span<const PointerTracker::Pointer> pointers, InputState& state);

private:
  bool _held = false;
};

} // namespace vb
