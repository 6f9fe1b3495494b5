#include "engine/input/TouchControls.h"

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchStick.h"
#include "engine/input/UiInput.h"

namespace vb {
namespace {

/// Every enabled control of one kind on the active entities of `subtree`, in its order.
template <class Control>
void TrackEnabled(const std::vector<Entity*>& subtree, std::span<const PointerTracker::Pointer> pointers, InputState& state) {
  for (const Entity* entity : subtree) {
    if (!entity->activeInHierarchy()) continue;
    for (const auto& component : entity->components())
      if (auto* control = ComponentCast<Control>(component.get()); control && control->enabled()) control->Track(pointers, state);
  }
}

template <class Control>
void ReleaseAll(const Entity& root) {
  InputState ignored;
  for (Control* control : root.GetComponentsInChildren<Control>(true)) control->Track({}, ignored);
}

} // namespace

InputState TouchControls::Feed(std::span<const PointerTracker::Pointer> pointers) {
  if (Entity* layer = deviceLayer.get()) {
    const bool forPointer = UiInput::current().lastDevice == UiInput::Device::Pointer;
    if (layer->activeSelf() != forPointer) layer->SetActive(forPointer);
  }
  InputState state;
  entity().Subtree(_subtree);
  TrackEnabled<TouchButton>(_subtree, pointers, state);
  TrackEnabled<TouchStick>(_subtree, pointers, state);
  return state;
}

Rect TouchControls::PixelArea(const Rect& area) {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  return {area.x * width, area.y * height, area.width * width, area.height * height};
}

void TouchControls::OnDisable() {
  ReleaseAll<TouchButton>(entity());
  ReleaseAll<TouchStick>(entity());
}

} // namespace vb
