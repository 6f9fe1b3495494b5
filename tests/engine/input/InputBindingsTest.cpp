/*
 * Checks the rules for rebinding keys and pad buttons, the text form the bindings are stored in,
 * and the shaping of a pad's stick. The binding tests start from InputBindings::Defaults(), change
 * it through BindKey and BindPadButton, then look from the key or button back to its action. The
 * stick test calls GamepadFeeder::ShapeStick directly, so no device or frame is involved.
 */
#include "engine/input/InputBindings.h"
#include "engine/input/GamepadFeeder.h"
#include "engine/input/InputDevice.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cmath>

namespace vb {
namespace {

TEST(InputBindingsTest, AKeyServesOneActionAndInterfaceKeysCannotBeBound) {
  using Refusal = InputBindings::Refusal;
  struct Row {
    const char* what;
    InputAction action;
    int slot;
    int key;
    Refusal refusal;
    // What BindKey leaves in its out-parameter. It differs from the row's own action only for a
    // Taken key, where it names the action that already has it.
    InputAction holder;
  };
  const Row rows[] = {
      {"a free key", InputAction::BallCam, 1, SDL_SCANCODE_V, Refusal::None, InputAction::BallCam},
      {"a key another action holds", InputAction::BallCam, 0, SDL_SCANCODE_W, Refusal::Taken, InputAction::Up},
      {"its own key in the other slot", InputAction::Up, 0, SDL_SCANCODE_W, Refusal::None, InputAction::Up},
      {"Escape works the interface", InputAction::Pause, 1, SDL_SCANCODE_ESCAPE, Refusal::Reserved, InputAction::Pause},
      {"Enter works the interface", InputAction::Up, 1, SDL_SCANCODE_RETURN, Refusal::Reserved, InputAction::Up},
      {"no such key", InputAction::Up, 1, 100000, Refusal::Reserved, InputAction::Up},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Fresh defaults for each row, so a key bound by one row cannot make a later row's key taken.
    InputBindings bindings = InputBindings::Defaults();
    const InputBindings before = bindings;
    InputAction holder = row.action;
    EXPECT_EQ(bindings.BindKey(row.action, row.slot, row.key, &holder), row.refusal);
    EXPECT_EQ(holder, row.holder);
    if (row.refusal != Refusal::None) EXPECT_EQ(bindings, before) << "nothing changed";
    if (row.refusal == Refusal::None) EXPECT_EQ(bindings.ActionOfKey(row.key), row.action);
  }
  // Moving a key within its action leaves no copy behind.
  InputBindings bindings = InputBindings::Defaults();
  // W starts in Up's second slot, so this bind moves it to the first and must empty the second to
  // NONE.
  bindings.BindKey(InputAction::Up, 0, SDL_SCANCODE_W);
  EXPECT_EQ(bindings.key(InputAction::Up, 0), SDL_SCANCODE_W);
  EXPECT_EQ(bindings.key(InputAction::Up, 1), InputBindings::NONE);
  // Pad buttons the same way; A and B work the interface.
  InputAction holder = InputAction::Up;
  EXPECT_EQ(bindings.BindPadButton(InputAction::BallCam, SDL_CONTROLLER_BUTTON_START, &holder), Refusal::Taken);
  EXPECT_EQ(holder, InputAction::Pause);
  EXPECT_EQ(bindings.BindPadButton(InputAction::BallCam, SDL_CONTROLLER_BUTTON_A), Refusal::Reserved);
  EXPECT_EQ(bindings.BindPadButton(InputAction::BallCam, SDL_CONTROLLER_BUTTON_X), Refusal::None);
  EXPECT_EQ(bindings.ActionOfPadButton(SDL_CONTROLLER_BUTTON_X), InputAction::BallCam);
}

TEST(InputBindingsTest, StoredTextReadsBackAndBadEntriesKeepTheDefaults) {
  InputBindings changed = InputBindings::Defaults();
  changed.BindKey(InputAction::Pause, 0, SDL_SCANCODE_F1);
  changed.BindKey(InputAction::BallCam, 1, SDL_SCANCODE_P); // free once Pause moved to F1
  changed.BindPadButton(InputAction::BallCam, SDL_CONTROLLER_BUTTON_X);
  // Starts at a count FromText cannot mean, so the 0 below shows that it was written.
  int bad = -1;
  EXPECT_EQ(InputBindings::FromText(changed.ToText(), &bad), changed);
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(changed.ActionOfKey(SDL_SCANCODE_P), InputAction::BallCam);

  struct Row {
    const char* what;
    const char* text;
    int bad;
  };
  // The count goes by refused entry: in the garbage row the unreadable word and the one-number up
  // entry make 2. When two entries name key 26 only one of them is refused, so that row counts 1.
  const Row rows[] = {
      {"empty", "", 0},
      {"garbage", "%%% up=1", 2},
      {"unknown action", "jump=4,5,6", 1},
      {"an interface key", "up=41,-1,11", 1},
      {"a key twice", "up=26,-1,11 down=26,-1,12", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    int count = -1;
    const InputBindings read = InputBindings::FromText(row.text, &count);
    EXPECT_EQ(count, row.bad);
    // Either key will do, because an accepted up entry, as in the last row, may replace the
    // default pair.
    EXPECT_TRUE(read.ActionOfKey(SDL_SCANCODE_UP) == InputAction::Up || read.ActionOfKey(SDL_SCANCODE_W) == InputAction::Up);
  }
  EXPECT_EQ(InputBindings::KeyName(SDL_SCANCODE_UP), "Up");
  EXPECT_EQ(InputBindings::PadButtonName(SDL_CONTROLLER_BUTTON_Y), "Y");
}

TEST(InputBindingsTest, ThePadStickRestsInItsDeadZoneSnapsToAxesAndCurves) {
  const float past = InputDevice::STICK_DEAD_ZONE + 0.01f;
  struct Row {
    const char* what;
    Vec2 raw;
    Vec2 shaped;
  };
  // Strength is measured from the dead zone's edge: 0.62 lies half way from 0.24 to 1, so it gives
  // past + (1 - past) * 0.5^1.5, about 0.35 of the remaining range. The worn stick's length is
  // about 0.21, still inside the zone, and (1, 1) is cut back to length 1.
  const Row rows[] = {
      {"rest", {0, 0}, {0, 0}},
      {"worn stick inside the dead zone", {0.15f, -0.15f}, {0, 0}},
      {"just past the dead zone", {0, 0.2401f}, {0, past}},
      {"nearly straight up snaps", {0.05f, 1}, {0, 1}},
      {"full diagonal", {0.70710678f, 0.70710678f}, {0.70710678f, 0.70710678f}},
      {"half way right, on the curve", {0.62f, 0}, {past + (1 - past) * std::pow(0.5f, 1.5f), 0}},
      {"beyond full", {1, 1}, {0.70710678f, 0.70710678f}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Vec2 shaped = GamepadFeeder::ShapeStick(row.raw);
    EXPECT_NEAR(shaped.x, row.shaped.x, 1e-3f);
    EXPECT_NEAR(shaped.y, row.shaped.y, 1e-3f);
  }
}

} // namespace
} // namespace vb
