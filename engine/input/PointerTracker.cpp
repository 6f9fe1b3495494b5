#include "engine/input/PointerTracker.h"

#include "engine/input/UiInput.h"

#include <algorithm>

namespace vb {

void PointerTracker::BeginFrame() {
  std::erase_if(_pointers, [](const Pointer& p) { return p.wasReleasedThisFrame; });
  for (Pointer& p : _pointers) {
    p.wasPressedThisFrame = false;
    if (p.releasePending) {
      p.releasePending = false;
      p.isDown = false;
      p.wasReleasedThisFrame = true;
    }
  }
}

PointerTracker::Pointer* PointerTracker::Find(int64_t id) {
  auto it = std::find_if(_pointers.begin(), _pointers.end(), [id](const Pointer& p) { return p.id == id; });
  return it == _pointers.end() ? nullptr : &*it;
}

void PointerTracker::Press(int64_t id, Vec2 position) {
  _lastPosition = position;
  Pointer* pointer = Find(id);
  if (!pointer) {
    pointer = &_pointers.emplace_back();
    pointer->id = id;
  }
  pointer->position = position;
  if (pointer->isDown && !pointer->releasePending) return;
  pointer->isDown = true;
  pointer->pressPosition = position;
  pointer->wasPressedThisFrame = true;
  pointer->wasReleasedThisFrame = false;
  pointer->releasePending = false;
}

void PointerTracker::Move(int64_t id, Vec2 position) {
  _lastPosition = position;
  if (Pointer* pointer = Find(id)) pointer->position = position;
}

void PointerTracker::Release(int64_t id) {
  Pointer* pointer = Find(id);
  if (!pointer || !pointer->isDown) return;
  pointer->releasePosition = pointer->position;
  if (pointer->wasPressedThisFrame) {
    pointer->releasePending = true;
    return;
  }
  pointer->isDown = false;
  pointer->wasReleasedThisFrame = true;
}

void PointerTracker::WriteTo(UiInput& ui) const {
  if (_pointers.empty()) {
    ui.pointerPosition = _lastPosition;
    ui.pointerDown = false;
    return;
  }
  const Pointer& primary = _pointers.front();
  ui.pointerPosition = primary.wasPressedThisFrame    ? primary.pressPosition
                       : primary.wasReleasedThisFrame ? primary.releasePosition
                                                      : primary.position;
  ui.pointerDown = primary.isDown;
  ui.pointerPressed = primary.wasPressedThisFrame;
  ui.pointerReleased = primary.wasReleasedThisFrame;
}

} // namespace vb
