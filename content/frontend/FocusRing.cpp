#include "content/frontend/FocusRing.h"

#include "engine/core/Entity.h"
#include "engine/ui/Selectable.h"

void FocusRing::LateUpdate() {
  const vb::Selectable* control = _control.get();
  vb::Entity* ring = _ring.get();
  if (!control || !ring) return;
  const vb::SelectionState state = control->state();
  const bool focused =
      state == vb::SelectionState::Selected || state == vb::SelectionState::Highlighted || state == vb::SelectionState::Pressed;
  if (ring->activeSelf() != focused) ring->SetActive(focused);
}
