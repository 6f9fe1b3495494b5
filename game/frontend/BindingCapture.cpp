/*
 * Waits for one key or pad button and offers it to the input bindings for a chosen action and
 * slot. Listen starts the wait by setting _action, whose presence is the listening state; Update
 * then reads the pressed input each frame and passes it to Take. A refused press leaves _action
 * set, so the wait goes on, while an accepted one clears it, stores the bindings and tells the
 * screen.
 */
#include "game/frontend/BindingCapture.h"

#include "engine/core/Time.h"
#include "engine/input/UiInput.h"
#include "engine/ui/Label.h"
#include "game/shell/BindingPrefs.h"
#include "game/text/LocalizationUtil.h"
#include "game/text/UnicodeText.h"

#include <string>

namespace Tovi {
namespace {

constexpr int ESCAPE = 41; // SDL's scancode of Escape: the screen's way back, never bound

std::string ActionText(vb::InputAction action) {
  // Builds the text key from the action's name in capitals, so each action that can be named in a
  // message needs a BIND_ entry in the texts.
  return LocalizationUtil::GetString(UnicodeText::ToUpper("BIND_" + std::string(vb::InputBindings::ActionName(action))));
}

} // namespace

void BindingCapture::Listen(vb::InputAction action, int slot) {
  _action = action;
  _slot = slot;
  _fromFrame = vb::Time::frameCount() + 1; // not the Enter that chose the slot
  if (_message) _message->SetText(LocalizationUtil::GetString(slot == PAD_SLOT ? "BIND_PRESS_PAD" : "BIND_PRESS_KEY"));
}

bool BindingCapture::StopListening() {
  if (!_action) return false;
  _action.reset();
  if (_message) _message->SetText("");
  return true;
}

void BindingCapture::Update() {
  if (!_action || vb::Time::frameCount() < _fromFrame) return;
  vb::UiInput& ui = vb::UiInput::current();
  const int pressed = _slot == PAD_SLOT ? ui.padButtonPressed : ui.keyPressed;
  // Returns before the interface's input is cleared below, so this frame's input reaches the
  // screen untouched.
  if (_slot != PAD_SLOT && pressed == ESCAPE) return; // the screen's back stops the listening
  // The key is the binding's, not the interface's.
  ui.navigateX = ui.navigateY = ui.focusStep = 0;
  ui.submit = ui.endEdit = false;
  // A negative value means that nothing was pressed this frame.
  if (pressed >= 0) Take(pressed);
}

void BindingCapture::Take(int keyOrButton) {
  const vb::InputAction action = *_action;
  // Starts as the action itself so that it holds a valid value whatever the bind call does; it is
  // read only when the key is taken.
  vb::InputAction holder = action;
  vb::InputBindings& bindings = vb::InputBindings::current();
  const auto refusal = _slot == PAD_SLOT ? bindings.BindPadButton(action, keyOrButton, &holder)
                                         : bindings.BindKey(action, _slot, keyOrButton, &holder);
  const std::string name =
      _slot == PAD_SLOT ? vb::InputBindings::PadButtonName(keyOrButton) : vb::InputBindings::KeyName(keyOrButton);
  if (refusal == vb::InputBindings::Refusal::Taken) {
    if (_message) _message->SetText(LocalizationUtil::GetStringWithParams("BIND_TAKEN", {name, ActionText(holder)}));
    return; // still listening: another key may be tried
  }
  if (refusal == vb::InputBindings::Refusal::Reserved) {
    if (_message) _message->SetText(LocalizationUtil::GetStringWithParams("BIND_RESERVED", {name}));
    return;
  }
  // Cleared before the callback, so isListening() is already false when the screen redraws.
  _action.reset();
  BindingPrefs::Store();
  if (_message) _message->SetText("");
  if (_onChanged) _onChanged();
}

} // namespace Tovi
