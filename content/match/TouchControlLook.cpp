#include "content/match/TouchControlLook.h"

#include "engine/input/TouchButton.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void TouchControlLook::LateUpdate() {
  if (vb::TouchStick* stick = _stick.get()) {
    const vb::Vec2 deflection = stick->deflection();
    if (vb::RectTransform* knob = _knob.get();
        knob && (deflection.x != _shownDeflection.x || deflection.y != _shownDeflection.y)) {
      _shownDeflection = deflection;
      knob->SetAnchoredPosition(deflection * _knobTravel);
    }
  }
  for (const ButtonLook& look : _buttons) {
    vb::TouchButton* button = look.button.get();
    vb::Image* image = look.image.get();
    if (button && image) image->SetColor(button->isHeld() ? _held : _idle);
  }
}
