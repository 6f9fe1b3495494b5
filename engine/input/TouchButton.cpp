#include "engine/input/TouchButton.h"

#include "engine/input/TouchControls.h"

#include <algorithm>

namespace vb {

void TouchButton::Track(std::span<const PointerTracker::Pointer> pointers, InputState& state) {
  const Rect pixels = TouchControls::PixelArea(area);
  _held = std::any_of(pointers.begin(), pointers.end(),
                      [&](const PointerTracker::Pointer& p) { return p.isDown && pixels.Contains(p.position); });
  if (_held) state.Hold(control);
}

} // namespace vb
