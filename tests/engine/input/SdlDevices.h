#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

namespace vb::test {

/// A key event as a window delivers it, pushed onto SDL's queue (the input system's watch reads it).
inline void PushKey(SDL_Scancode key, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.key.keysym.mod = mod;
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = SDL_GetKeyFromScancode(key);
  EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

/// Plugs a virtual game controller into SDL, seen as a real pad is; returns its SDL device index (-1, with a
/// failure, when SDL refuses).
inline int PlugVirtualPad(const char* name = "Test pad") {
  SDL_VirtualJoystickDesc pad{};
  pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  pad.naxes = SDL_CONTROLLER_AXIS_MAX;
  pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  pad.name = name;
  const int index = SDL_JoystickAttachVirtualEx(&pad);
  EXPECT_GE(index, 0) << SDL_GetError();
  return index;
}

} // namespace vb::test
