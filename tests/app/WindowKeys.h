#pragma once

#include <SDL.h>

namespace vb::test {

/// A key as the window delivers it (SDL's event queue, read by the input system's watch).
inline void PushKey(SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = SDL_GetKeyFromScancode(key);
  SDL_PushEvent(&event);
}

} // namespace vb::test
