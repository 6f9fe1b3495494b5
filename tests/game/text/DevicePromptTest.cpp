#include "game/text/DevicePrompt.h"

#include "engine/core/Entity.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/Label.h"
#include "game/text/LocalizationUtil.h"
#include "tests/game/text/TextTestSupport.h"

#include <gtest/gtest.h>

namespace Tovi {
namespace {

using test::RunUntil;
using test::ScopedLocale;
using test::TextTestEnv;
using test::TextWorld;
using Device = vb::UiInput::Device;

constexpr int SCANCODE_J = 13; // SDL's scancode of the J key

TEST(DevicePrompt, AHintSpeaksOfTheDeviceInUseWithTheBoundKeys) {
  ScopedLocale locale("en_US.UTF-8");
  TextTestEnv env;
  TextWorld world;
  ASSERT_TRUE(RunUntil(world, [] { return LocalizationUtil::isReady(); }));
  vb::Entity& entity = vb::Entity::Create("Hint");
  vb::Label& label = entity.AddComponent<vb::Label>();
  entity.AddComponent<DevicePrompt>()._key = "TUTORIAL_LEFT";
  const vb::InputBindings before = vb::InputBindings::current();
  struct Row {
    const char* what;
    Device device;
    int leftKey; ///< the second key of "left" (NONE: as bound by default)
    const char* text;
  };
  const Row rows[] = {
      {"touch", Device::Pointer, vb::InputBindings::NONE, "Tap LEFT to turn left"},
      {"keyboard", Device::Keys, vb::InputBindings::NONE, "Press \u2190 / A to turn left"},
      {"pad", Device::Pad, vb::InputBindings::NONE, "Pull LT to turn left"},
      {"keyboard, left rebound to J", Device::Keys, SCANCODE_J, "Press \u2190 / J to turn left"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.leftKey != vb::InputBindings::NONE) vb::InputBindings::current().BindKey(vb::InputAction::Left, 1, row.leftKey);
    // The prompt follows each change of device.
    vb::UiInput::current().lastDevice = row.device == Device::Pointer ? Device::Keys : Device::Pointer;
    world.RunFrame(0.02);
    vb::UiInput::current().lastDevice = row.device;
    world.RunFrame(0.02);
    EXPECT_EQ(label.text(), row.text);
  }
  vb::InputBindings::current() = before;
  vb::UiInput::current().lastDevice = Device::Pointer;
}

// The steering hint reads as two layouts, each in the order up, left, down, right.
TEST(DevicePrompt, TheSteeringHintGroupsTheKeysBySlot) {
  ScopedLocale locale("en_US.UTF-8");
  TextTestEnv env;
  TextWorld world;
  ASSERT_TRUE(RunUntil(world, [] { return LocalizationUtil::isReady(); }));
  DevicePrompt& prompt = vb::Entity::Create("Hint").AddComponent<DevicePrompt>();
  prompt._key = "TUTORIAL_JOYSTICK";
  const vb::InputBindings before = vb::InputBindings::current();
  EXPECT_EQ(prompt.TextFor(Device::Keys), "Steer with \u2191 \u2190 \u2193 \u2192 / W A S D");
  vb::InputBindings::current().BindKey(vb::InputAction::Up, 1, SCANCODE_J);
  EXPECT_EQ(prompt.TextFor(Device::Keys), "Steer with \u2191 \u2190 \u2193 \u2192 / J A S D");
  vb::InputBindings::current() = before;
}

} // namespace
} // namespace Tovi
