#include "engine/ui/Button.h"

namespace vb {

void Button::Click() {
  if (isActiveAndEnabled() && IsInteractable()) _onClick.Invoke();
}

void Button::OnPointerUp(const Vec2& screenPoint, bool over) {
  if (over) Click();
}

} // namespace vb
