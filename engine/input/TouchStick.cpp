#include "engine/input/TouchStick.h"

#include "engine/input/TouchControls.h"

#include <algorithm>

namespace vb {
namespace {

using Pointers = std::span<const PointerTracker::Pointer>;

const PointerTracker::Pointer* FindDown(Pointers pointers, int64_t id) {
  auto it = std::find_if(pointers.begin(), pointers.end(), [id](const auto& p) { return p.isDown && p.id == id; });
  return it == pointers.end() ? nullptr : &*it;
}

// A pointer that went down on the area this frame.
std::optional<int64_t> NewHolder(Pointers pointers, const Rect& pixels) {
  auto it = std::find_if(pointers.begin(), pointers.end(),
                         [&](const auto& p) { return p.isDown && p.wasPressedThisFrame && pixels.Contains(p.position); });
  return it == pointers.end() ? std::nullopt : std::optional<int64_t>(it->id);
}

} // namespace

void TouchStick::Track(std::span<const PointerTracker::Pointer> pointers, InputState& state) {
  const Rect pixels = TouchControls::PixelArea(area);
  if (_pointerId && !FindDown(pointers, *_pointerId)) _pointerId.reset();
  if (!_pointerId) _pointerId = NewHolder(pointers, pixels);
  const PointerTracker::Pointer* holder = _pointerId ? FindDown(pointers, *_pointerId) : nullptr;
  if (!holder) {
    _deflection = Vec2::zero();
    return;
  }
  const float radius = std::max(std::min(pixels.width, pixels.height) * 0.5f, 1.0f);
  _deflection = Vec2::ClampMagnitude((holder->position - pixels.center()) / radius, 1.0f);
  InputState own;
  own.leftStick = _deflection;
  state.Merge(own);
}

} // namespace vb
