#pragma once

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/input/SdlDevices.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace vb::test {

/// Real SDL with its dummy video driver: events pushed here, and virtual pads plugged in here, reach the
/// input system as a window's and a real controller's would.
class SdlInputFixture : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Screen::SetSize(1280, 720);
    world.AddSystem(input);
  }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static void Key(SDL_Scancode key, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) { PushKey(key, down, repeat, mod); }

  /// Plugs in a virtual game controller; returns its SDL device index (-1, with a failure, when SDL refuses).
  static int PlugPad() { return PlugVirtualPad(); }

  /// The joystick of a plugged virtual pad (it is open once the input system has seen it plugged in).
  static SDL_Joystick* PadJoystick(int index) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)); }

  void Frame() { world.RunFrame(0.02); }

  World world;
  InputSystem input{InputSystem::Source::Devices};
};

} // namespace vb::test
