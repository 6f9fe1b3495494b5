#include "engine/ui/Selectable.h"

#include "engine/core/Entity.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace vb {
namespace {

const Color& ColorFor(const ColorBlock& colors, SelectionState state) {
  switch (state) {
  case SelectionState::Highlighted:
    return colors.highlightedColor;
  case SelectionState::Pressed:
    return colors.pressedColor;
  case SelectionState::Selected:
    return colors.selectedColor;
  case SelectionState::Disabled:
    return colors.disabledColor;
  default:
    return colors.normalColor;
  }
}

} // namespace

Graphic* Selectable::targetGraphic() const {
  if (Graphic* graphic = _targetGraphic.get()) return graphic;
  return GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::EffectOn(entity()).interactable; }

void Selectable::UpdateState(SelectionState state, float realDeltaTime) {
  _state = state;
  const Color target = ColorFor(_colors, state) * _colors.colorMultiplier;
  if (!_tintStarted || _colors.fadeDuration <= 0) {
    _tint = target;
    _tintStarted = true;
  } else {
    const float step = realDeltaTime / _colors.fadeDuration;
    _tint = {Mathf::MoveTowards(_tint.r, target.r, step), Mathf::MoveTowards(_tint.g, target.g, step),
             Mathf::MoveTowards(_tint.b, target.b, step), Mathf::MoveTowards(_tint.a, target.a, step)};
  }
  if (Graphic* graphic = targetGraphic()) graphic->SetTint(_tint);
}

} // namespace vb
