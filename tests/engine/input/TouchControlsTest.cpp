#include "engine/input/TouchControls.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchStick.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vb {
namespace {

// Touch controls on a 1000 x 500 screen, driven by a script's pointer through a headless input system.
struct TouchRig {
  explicit TouchRig(const std::string& script) {
    Screen::SetSize(1000, 500);
    world.AddSystem(input);
    left.control = InputControl::LeftTrigger;
    left.area = {0, 0, 0.2f, 0.4f}; // pixels 0..200 x 0..200
    right.control = InputControl::RightTrigger;
    right.area = {0.8f, 0, 0.2f, 0.4f};    // pixels 800..1000 x 0..200
    stick.area = {0.3f, 0.2f, 0.4f, 0.8f}; // pixels 300..700 x 100..500: centre (500, 300), radius 200
    std::string error;
    input.PlayScript(*InputScript::Parse(script, error));
  }
  ~TouchRig() { Screen::SetSize(1280, 720); }

  Entity& Child(const char* name) { return Entity::Create(name, &controlsEntity.transform()); }

  World world;
  InputSystem input{InputSystem::Source::None};
  Entity& controlsEntity = Entity::Create("TouchControls");
  TouchControls& controls = controlsEntity.AddComponent<TouchControls>();
  TouchButton& left = Child("Left").AddComponent<TouchButton>();
  TouchButton& right = Child("Right").AddComponent<TouchButton>();
  TouchStick& stick = Child("Stick").AddComponent<TouchStick>();
};

TEST(TouchControlsTest, AButtonHoldsItsTriggerWhileAPointerIsOnIt) {
  struct Row {
    Vec2 point;
    bool left;
    bool right;
  };
  const Row rows[] = {
      {{100, 100}, true, false},  {{900, 150}, false, true},  {{200, 200}, true, false}, // the edge counts
      {{201, 100}, false, false}, {{100, 201}, false, false}, {{799, 10}, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.point));
    TouchRig rig("0 pointer_down " + std::to_string(row.point.x) + " " + std::to_string(row.point.y) + "\n0.1 pointer_up\n");
    rig.world.RunFrame(0.02);
    const InputDevice& device = InputDevice::active();
    EXPECT_EQ(device.leftTrigger().isPressed, row.left);
    EXPECT_EQ(device.rightTrigger().isPressed, row.right);
    EXPECT_EQ(rig.left.isHeld(), row.left);
    EXPECT_FALSE(device.stickPressed());
    for (int frame = 0; frame < 5; ++frame) rig.world.RunFrame(0.02);
    EXPECT_FALSE(device.leftTrigger().isPressed || device.rightTrigger().isPressed);
  }
}

TEST(TouchControlsTest, AStickFollowsThePointerThatWentDownOnItUntilItLifts) {
  TouchRig rig("0.02 pointer_down 500 300\n"
               "0.04 pointer_move 600 300\n"
               "0.06 pointer_move 900 300\n" // off the area: still held, at full deflection
               "0.08 pointer_move 500 100\n"
               "0.10 pointer_up\n"
               "0.12 pointer_down 100 450\n" // goes down off the stick
               "0.14 pointer_move 500 400\n");
  struct Expect {
    Vec2 deflection;
    bool held;
    bool stickPressed;
  };
  const std::map<int, Expect> frames = {
      {1, {{0, 0}, true, false}},  {2, {{0.5f, 0}, true, true}}, {3, {{1, 0}, true, true}},   {4, {{0, -1}, true, true}},
      {5, {{0, 0}, false, false}}, {6, {{0, 0}, false, false}},  {7, {{0, 0}, false, false}},
  };
  for (const auto& [frame, expect] : frames) {
    SCOPED_TRACE(::testing::Message() << "frame " << frame);
    rig.world.RunFrame(0.02);
    EXPECT_EQ(rig.stick.deflection(), expect.deflection);
    EXPECT_EQ(rig.stick.isHeld(), expect.held);
    EXPECT_EQ(InputDevice::active().stickPressed(), expect.stickPressed);
    EXPECT_EQ(InputDevice::active().leftStick(), expect.stickPressed ? expect.deflection : Vec2::zero());
  }
}

TEST(TouchControlsTest, SwitchedOffTheControlsLetGoAndFeedNothing) {
  TouchRig rig("0 pointer_down 900 100\n");
  rig.world.RunFrame(0.02);
  ASSERT_TRUE(rig.right.isHeld());
  rig.controls.SetEnabled(false);
  EXPECT_FALSE(rig.right.isHeld());
  rig.world.RunFrame(0.02);
  EXPECT_FALSE(InputDevice::active().rightTrigger().isPressed);
  EXPECT_TRUE(InputDevice::active().rightTrigger().wasReleasedThisFrame);
  rig.controls.SetEnabled(true);
  rig.world.RunFrame(0.02);
  EXPECT_TRUE(InputDevice::active().rightTrigger().isPressed);
}

TEST(TouchControlsTest, OnlyControlsOnActiveEntitiesFeed) {
  // The match shows the buttons in one control mode and the stick in the other by activating them.
  TouchRig rig("0 pointer_down 100 100\n");
  rig.left.entity().SetActive(false);
  rig.world.RunFrame(0.02);
  EXPECT_FALSE(InputDevice::active().leftTrigger().isPressed);
  rig.left.entity().SetActive(true);
  rig.world.RunFrame(0.02);
  EXPECT_TRUE(InputDevice::active().leftTrigger().isPressed);
}

} // namespace
} // namespace vb
