#include "content/frontend/FocusRing.h"

#include "engine/core/Entity.h"
#include "engine/input/UiInput.h"
#include "engine/ui/Selectable.h"

void FocusRing::LateUpdate() {
  const vb::Selectable* control = _control.get();
  vb::Entity* ring = _ring.get();
  if (!control || !ring) return;
  const vb::SelectionState state = control->state();
  const bool pointing = vb::UiInput::current().lastDevice == vb::UiInput::Device::Pointer;
  const bool focused = state == vb::SelectionState::Selected || state == vb::SelectionState::Pressed ||
                       (state == vb::SelectionState::Highlighted && pointing);
  if (ring->activeSelf() != focused) ring->SetActive(focused);
}
