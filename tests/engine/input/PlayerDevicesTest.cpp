/*
 * Checks which player's InputDevice each pad and key drives while player two joins, drops out or
 * loses a pad. Pads are SDL virtual joysticks and keys are pushed events, and the fixture's
 * InputSystem acts on both when Frame() runs. Player two can take a seat only while
 * SetJoining(true) holds, so the tests open joining, press something and close it again.
 * PlayerDevices::current() outlives a single test and is therefore reset between them.
 */
#include "engine/input/PlayerDevices.h"
#include "engine/input/InputDevice.h"
#include "engine/input/UiInput.h"
#include "tests/engine/input/SdlInputFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vb {
namespace {

/// Virtual pads and key events through the real input system: which player's device each one drives.
class PlayerDevicesTest : public test::SdlInputFixture {
protected:
  // SDL runs for the whole suite, so a pad left plugged in would turn up in the next test.
  void TearDown() override { UnplugAll(); }

  /// Unplugs every virtual pad and leaves player one alone.
  void UnplugAll() {
    // Goes from the last index down, because detaching a pad shifts the indices of those after it.
    for (int index = SDL_NumJoysticks() - 1; index >= 0; --index)
      if (SDL_JoystickIsVirtual(index)) SDL_JoystickDetachVirtual(index);
    // The input system must handle the removals first; whatever that does to the seats is then
    // wiped by the reset.
    Frame();
    PlayerDevices::current() = PlayerDevices();
  }

  /// Plugs a pad in and lets the input system open it; returns its instance id.
  int Plug() {
    // A device index is only a position in the list and can change when another pad goes. The
    // instance id stays with the pad while it is plugged in, so that is what the tests keep.
    const int index = PlugPad();
    Frame();
    return SDL_JoystickGetDeviceInstanceID(index);
  }

  // Gives the pad's present device index, which detaching needs, or -1 when no plugged pad has
  // this id.
  static int IndexOf(int padId) {
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
      if (SDL_JoystickGetDeviceInstanceID(index) == padId) return index;
    return -1;
  }

  void Unplug(int padId) {
    ASSERT_EQ(SDL_JoystickDetachVirtual(IndexOf(padId)), 0) << SDL_GetError();
    Frame();
  }

  /// A tap of pad A: down for a frame, then up.
  void PressA(int padId) {
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(padId);
    // SDL finds a joystick by instance id only while it is open, so this relies on the frame
    // Plug() ran.
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // The press needs a frame of its own: setting the button down and up before one frame would
    // leave nothing to see.
    Frame();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    Frame();
  }

  void Tap(SDL_Scancode key) {
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
  }

  /// Holds a pad's right trigger (or lets it go).
  void HoldTrigger(int padId, bool down) {
    // The virtual trigger rests at the bottom of the joystick range, so letting go is -32768; a 0
    // would be half pulled.
    SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(padId), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 32767 : -32768);
    Frame();
  }

  // Looks at the stick and the right trigger because those are what the steps use: movement keys
  // push the stick, HoldTrigger pulls the trigger.
  static bool Drives(int player) {
    const InputDevice& device = InputDevice::ofPlayer(player);
    return device.stickPressed() || device.rightTrigger().isPressed;
  }

  static PlayerDevices& players() { return PlayerDevices::current(); }
};

// One step of a row: what is done, then which players' devices drive while it is held.
struct Step {
  std::string what;
  // Called three times in a row, so it must bear repeating: it sends the same key down or sets the
  // same axis value again, and each call runs a frame.
  std::function<void()> hold;
  std::function<void()> release;
  bool one;
  bool two;
};

TEST_F(PlayerDevicesTest, EachDeviceDrivesOnePlayer) {
  struct Row {
    std::string name;
    std::function<void(std::vector<int>& pads)> join; ///< plugs pads in and joins player two
    PlayerDevices::Seat seat;                         ///< player two's seat after it
    // A function rather than a ready list, since the pads' instance ids exist only after join has
    // run.
    std::function<std::vector<Step>(const std::vector<int>& pads)> steps;
  };
  const auto key = [this](SDL_Scancode scancode, bool one, bool two) {
    // The step's functions run long after this helper has returned, so they copy its parameters;
    // references would dangle.
    return Step{SDL_GetScancodeName(scancode), [=, this] { Key(scancode, true), Frame(); },
                [=, this] { Key(scancode, false), Frame(); }, one, two};
  };
  const auto trigger = [this](int padId, const std::string& name, bool one, bool two) {
    return Step{name, [=, this] { HoldTrigger(padId, true); }, [=, this] { HoldTrigger(padId, false); }, one, two};
  };
  const Row rows[] = {
      {"one pad", [this](std::vector<int>& pads) { pads = {Plug()}; }, PlayerDevices::Seat::None,
       [&](const std::vector<int>& pads) {
         return std::vector<Step>{trigger(pads[0], "the pad", true, false), key(SDL_SCANCODE_W, true, false),
                                  key(SDL_SCANCODE_UP, true, false)};
       }},
      {"two pads: the second pad's press joins",
       [this](std::vector<int>& pads) {
         // Braced lists are evaluated from left to right, so pads[0] is the pad plugged in first.
         pads = {Plug(), Plug()};
         PressA(pads[0]); // player one's own pad, pressed in the menus
         players().SetJoining(true);
         // Pressed again with joining open, player one's pad must not take the second seat; that
         // is left for pads[1].
         PressA(pads[0]);
         PressA(pads[1]);
       },
       PlayerDevices::Seat::Pad,
       [&](const std::vector<int>& pads) {
         return std::vector<Step>{trigger(pads[0], "the first pad", true, false), trigger(pads[1], "the second pad", false, true),
                                  key(SDL_SCANCODE_UP, true, false)};
       }},
      {"keyboard plus pad: the pad joins, the keyboard stays whole",
       [this](std::vector<int>& pads) {
         pads = {Plug()};
         players().SetJoining(true);
         PressA(pads[0]);
       },
       PlayerDevices::Seat::Pad,
       [&](const std::vector<int>& pads) {
         return std::vector<Step>{trigger(pads[0], "the pad", false, true), key(SDL_SCANCODE_UP, true, false),
                                  key(SDL_SCANCODE_W, true, false)};
       }},
      {"one keyboard shared: Right Shift joins on the arrows",
       [this](std::vector<int>& pads) {
         pads = {Plug()};
         players().SetJoining(true);
         Tap(SDL_SCANCODE_RSHIFT);
       },
       PlayerDevices::Seat::Arrows,
       [&](const std::vector<int>& pads) {
         // With the arrows taken by player two, W and D stay with player one, and so does the pad,
         // which had no part in the joining.
         return std::vector<Step>{key(SDL_SCANCODE_W, true, false), key(SDL_SCANCODE_D, true, false),
                                  key(SDL_SCANCODE_UP, false, true), key(SDL_SCANCODE_LEFT, false, true),
                                  trigger(pads[0], "a pad player two does not hold", true, false)};
       }},
      {"joining closed: a press makes the pad player one's",
       [this](std::vector<int>& pads) {
         pads = {Plug()};
         PressA(pads[0]);
         Tap(SDL_SCANCODE_RSHIFT);
       },
       PlayerDevices::Seat::None,
       [&](const std::vector<int>& pads) { return std::vector<Step>{trigger(pads[0], "the pad", true, false)}; }},
      {"player two drops out: their pad is player one's, and its next press joins nobody",
       [this](std::vector<int>& pads) {
         pads = {Plug()};
         players().SetJoining(true);
         PressA(pads[0]);
         players().DropSecond();
         // Joining is still open here, so only the earlier drop-out keeps this press from seating
         // player two again.
         PressA(pads[0]);
       },
       PlayerDevices::Seat::None,
       [&](const std::vector<int>& pads) { return std::vector<Step>{trigger(pads[0], "the pad", true, false)}; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UnplugAll();
    std::vector<int> pads;
    row.join(pads);
    // Closed before the steps, so that a key or trigger held below cannot seat anyone.
    players().SetJoining(false);
    EXPECT_EQ(players().secondSeat(), row.seat);
    for (const Step& step : row.steps(pads)) {
      SCOPED_TRACE(step.what);
      for (int frame = 0; frame < 3; ++frame) step.hold();
      EXPECT_EQ(Drives(0), step.one);
      EXPECT_EQ(Drives(1), step.two);
      step.release();
      // A device that kept driving after its release would spoil the next step's result.
      EXPECT_FALSE(Drives(0) || Drives(1));
    }
  }
}

TEST_F(PlayerDevicesTest, AnUnpluggedPadIsAskedForAndTheNextOnePluggedInIsThatPlayersPad) {
  const int first = Plug();
  const int second = Plug();
  // Pressed before joining opens, which makes this player one's pad, so the later press of the
  // other pad seats player two.
  PressA(first);
  players().SetJoining(true);
  PressA(second);
  players().SetJoining(false);
  ASSERT_EQ(players().padOf(1), second);

  ASSERT_EQ(SDL_JoystickDetachVirtual(IndexOf(second)), 0) << SDL_GetError();
  Frame();
  // padLostBy holds a player index, with 1 for player two and -1 for nobody, and is reported for a
  // single frame.
  EXPECT_EQ(UiInput::current().padLostBy, 1) << "the frame it goes, the interface hears whose pad it was";
  EXPECT_TRUE(players().isWaitingForPad(1));
  EXPECT_EQ(players().secondSeat(), PlayerDevices::Seat::Pad) << "player two keeps their seat while away";
  Frame();
  EXPECT_EQ(UiInput::current().padLostBy, -1);

  const int replugged = Plug();
  // Plug() has already run a frame, so the new pad is handed over by now, without any button
  // press.
  EXPECT_FALSE(players().isWaitingForPad(1));
  EXPECT_EQ(players().padOf(1), replugged);
  HoldTrigger(replugged, true);
  EXPECT_TRUE(Drives(1));
  EXPECT_FALSE(Drives(0));
  HoldTrigger(replugged, false);

  Unplug(first);
  EXPECT_TRUE(players().isWaitingForPad(0)) << "player one's own pad is asked for too";
  const int another = Plug();
  EXPECT_EQ(players().padOf(0), another);
  // The pad just plugged in went to the player who was waiting and left player two's alone.
  EXPECT_EQ(players().padOf(1), replugged);
}

} // namespace
} // namespace vb
