#include "engine/input/UiInput.h"

namespace vb {

UiInput& UiInput::current() {
  static UiInput input;
  return input;
}

void UiInput::BeginFrame() {
  pointerPressed = pointerReleased = false;
  navigateX = navigateY = focusStep = 0;
  submit = cancel = endEdit = focusLost = false;
  padLostBy = -1;
  keyPressed = padButtonPressed = -1;
  typedText.clear();
  backspaces = 0;
}

bool UiInput::hasInput() const {
  return pointerDown || pointerPressed || pointerReleased || navigateX != 0 || navigateY != 0 || focusStep != 0 || submit ||
         cancel || endEdit || !typedText.empty() || backspaces != 0;
}

} // namespace vb
