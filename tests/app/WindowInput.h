#pragma once

#include "tests/app/MatchWorld.h"
#include "tests/engine/input/SdlDevices.h"

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>

#include <string>

namespace vb::test {

/// True when the point shows inside the camera's own view.
inline bool InView(const Camera& camera, const Vec3& world) {
  const Vec3 v = camera.WorldToViewportPoint(world);
  return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

/// A key pressed for one frame and let go the next.
inline void TapKey(MatchWorld& run, SDL_Scancode key) {
  PushKey(key, true);
  run.world().RunFrame(MatchWorld::FRAME);
  PushKey(key, false);
  run.world().RunFrame(MatchWorld::FRAME);
}

/// Plugs in a virtual game controller, as a real one would be, and lets the game see it; returns its joystick.
inline SDL_Joystick* PlugPad(MatchWorld& run) {
  SDL_VirtualJoystickDesc pad{};
  pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  pad.naxes = SDL_CONTROLLER_AXIS_MAX;
  pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  pad.name = "Test pad";
  const int index = SDL_JoystickAttachVirtualEx(&pad);
  if (index < 0) return nullptr;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  run.RunFor(0.1);
  return joystick;
}

/// A pad button pressed for one frame and let go the next.
inline void TapPad(MatchWorld& run, SDL_Joystick* pad, SDL_GameControllerButton button) {
  SDL_JoystickSetVirtualButton(pad, button, 1);
  run.world().RunFrame(MatchWorld::FRAME);
  SDL_JoystickSetVirtualButton(pad, button, 0);
  run.world().RunFrame(MatchWorld::FRAME);
}

/// A left click of the mouse, as the window delivers it, in the middle of the shown button called `name`;
/// false when no such button shows.
inline bool ClickButton(MatchWorld& run, const std::string& name) {
  for (Button* button : World::Current().FindAll<Button>()) {
    if (button->entity().name() != name || !button->entity().activeInHierarchy()) continue;
    Vec3 corners[4];
    button->entity().GetComponent<RectTransform>()->GetWorldCorners(corners);
    SDL_Event event{};
    event.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>((corners[0].x + corners[2].x) * 0.5f);
    event.button.y = Screen::height() - static_cast<int>((corners[0].y + corners[2].y) * 0.5f);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      event.type = type;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      SDL_PushEvent(&event);
      run.world().RunFrame(MatchWorld::FRAME);
    }
    return true;
  }
  return false;
}

} // namespace vb::test
