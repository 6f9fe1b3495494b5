#include "engine/input/PlayerDevices.h"

#include "engine/core/Log.h"

#include <SDL_scancode.h>

#include <string>

namespace vb {

PlayerDevices& PlayerDevices::current() {
  static PlayerDevices devices;
  return devices;
}

int PlayerDevices::JoinKey() { return SDL_SCANCODE_RSHIFT; }

int PlayerDevices::padOf(int player) const {
  if (player == 1 && _second != Seat::Pad) return NO_PAD;
  return player == 0 || player == 1 ? _pads[static_cast<size_t>(player)] : NO_PAD;
}

bool PlayerDevices::isWaitingForPad(int player) const {
  return (player == 0 || player == 1) && _waiting[static_cast<size_t>(player)];
}

int PlayerDevices::PlayerOfPad(int padId) const { return _second == Seat::Pad && padId == _pads[1] ? 1 : 0; }

KeyLayout PlayerDevices::layoutOf(int player) const {
  if (player == 1) return KeyLayout::Arrows;
  return _second == Seat::Arrows ? KeyLayout::Left : KeyLayout::Whole;
}

bool PlayerDevices::PadPressed(int padId) {
  if (PlayerOfPad(padId) == 1) return false;
  if (_joining && padId != _pads[0] && JoinWithPad(padId)) return true;
  _pads[0] = padId;
  _waiting[0] = false;
  return false;
}

bool PlayerDevices::KeyPressed(int scancode) { return _joining && scancode == JoinKey() && JoinWithArrows(); }

bool PlayerDevices::JoinWithPad(int padId) {
  if (_second != Seat::None || padId == NO_PAD || padId == _pads[0]) return false;
  _second = Seat::Pad;
  _pads[1] = padId;
  _waiting[1] = false;
  Log::Info("Input", "player two joins with pad " + std::to_string(padId));
  return true;
}

bool PlayerDevices::JoinWithArrows() {
  if (_second != Seat::None) return false;
  _second = Seat::Arrows;
  _waiting[1] = false;
  Log::Info("Input", "player two joins on the arrow keys; player one keeps the left of the keyboard");
  return true;
}

void PlayerDevices::DropSecond() {
  if (_second == Seat::None) return;
  // A pad dropped out is player one's from now on, so its next press does not join again.
  if (_second == Seat::Pad && _pads[1] != NO_PAD) _pads[0] = _pads[1];
  _second = Seat::None;
  _pads[1] = NO_PAD;
  _waiting[1] = false;
  Log::Info("Input", "player two drops out");
}

int PlayerDevices::PadRemoved(int padId) {
  for (int player = PLAYERS - 1; player >= 0; --player) {
    if (padId == NO_PAD || padOf(player) != padId) continue;
    _pads[static_cast<size_t>(player)] = NO_PAD;
    _waiting[static_cast<size_t>(player)] = true;
    Log::Info("Input", "player " + std::to_string(player + 1) + "'s pad was unplugged");
    return player;
  }
  return -1;
}

int PlayerDevices::PadAdded(int padId) {
  for (int player = PLAYERS - 1; player >= 0; --player) {
    if (!_waiting[static_cast<size_t>(player)] || (player == 1 && _second != Seat::Pad)) continue;
    _pads[static_cast<size_t>(player)] = padId;
    _waiting[static_cast<size_t>(player)] = false;
    Log::Info("Input", "player " + std::to_string(player + 1) + " takes the pad plugged in");
    return player;
  }
  return -1;
}

} // namespace vb
