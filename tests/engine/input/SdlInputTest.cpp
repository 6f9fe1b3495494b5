#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/UiInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/input/SdlInputFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace vb {
namespace {

class SdlInputTest : public test::SdlInputFixture {
protected:
  static void Type(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    Push(event);
  }

  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Push(event);
  }
};

struct KeyRow {
  std::vector<SDL_Scancode> held;
  bool leftTrigger;
  bool rightTrigger;
  bool leftBumper;
  bool rightBumper;
  Vec2 stick;
};

TEST_F(SdlInputTest, HeldKeysMapToTriggersBumpersAndStick) {
  const float d = 0.70710678f;
  const KeyRow rows[] = {
      {{SDL_SCANCODE_A}, true, false, false, false, {-1, 0}},
      {{SDL_SCANCODE_RIGHT}, false, true, false, false, {1, 0}},
      {{SDL_SCANCODE_A, SDL_SCANCODE_D}, true, true, false, false, {0, 0}},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, true, false, false, false, {-1, 0}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_D}, false, true, false, false, {d, d}},
      {{SDL_SCANCODE_DOWN, SDL_SCANCODE_S, SDL_SCANCODE_LEFT}, true, false, false, false, {-d, -d}},
      {{SDL_SCANCODE_UP, SDL_SCANCODE_S}, false, false, false, false, {0, 0}},
      {{SDL_SCANCODE_Q}, false, false, true, false, {0, 0}},
      {{SDL_SCANCODE_E, SDL_SCANCODE_Z}, false, false, false, true, {0, 0}},
  };
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.held));
    for (SDL_Scancode key : row.held) Key(key, true);
    Frame();
    const InputDevice& device = InputDevice::active();
    EXPECT_EQ(device.leftBumper().wasPressedThisFrame, row.leftBumper);
    for (int frame = 0; frame < 9; ++frame) Frame(); // the stick has ramped up after 0.2 s
    EXPECT_EQ(device.leftTrigger().isPressed, row.leftTrigger);
    EXPECT_EQ(device.rightTrigger().isPressed, row.rightTrigger);
    EXPECT_EQ(device.leftBumper().isPressed, row.leftBumper);
    EXPECT_EQ(device.rightBumper().isPressed, row.rightBumper);
    EXPECT_EQ(device.leftStick(), row.stick);
    EXPECT_EQ(device.stickPressed(), row.stick != Vec2::zero());
    for (SDL_Scancode key : row.held) Key(key, false);
    Frame();
    EXPECT_FALSE(device.leftTrigger().isPressed || device.rightTrigger().isPressed || device.stickPressed());
    EXPECT_EQ(device.leftBumper().wasReleasedThisFrame, row.leftBumper);
  }
}

TEST_F(SdlInputTest, KeyStickAxesRampUpAndDropAtOnce) {
  // Up held: the first frame already drives (past the dead zone), then the axis grows 8 per second.
  Key(SDL_SCANCODE_UP, true);
  Frame();
  const InputDevice& device = InputDevice::active();
  EXPECT_TRUE(device.stickPressed());
  EXPECT_NEAR(device.leftStick().y, 0.3f, 1e-5f);
  Frame();
  EXPECT_NEAR(device.leftStick().y, 0.46f, 1e-5f);
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_EQ(device.leftStick(), Vec2(0, 1));
  // Right tapped beside it turns the push a little, not a full 45 degrees.
  Key(SDL_SCANCODE_RIGHT, true);
  Frame();
  EXPECT_NEAR(device.leftStick().x / device.leftStick().y, 0.3f, 1e-5f);
  EXPECT_NEAR(device.leftStick().magnitude(), 1, 1e-5f);
  Key(SDL_SCANCODE_RIGHT, false);
  Frame();
  EXPECT_EQ(device.leftStick(), Vec2(0, 1));
  // Reversed, the axis goes through rest at once.
  Key(SDL_SCANCODE_UP, false);
  Key(SDL_SCANCODE_DOWN, true);
  Frame();
  EXPECT_NEAR(device.leftStick().y, -0.3f, 1e-5f);
  Key(SDL_SCANCODE_DOWN, false);
  Frame();
  EXPECT_FALSE(device.stickPressed());
}

struct InterfaceRow {
  SDL_Scancode key;
  Uint16 mod;
  bool repeat;
  int navigateX;
  int navigateY;
  bool submit;
  bool cancel;
  bool endEdit;
  int backspaces;
};

TEST_F(SdlInputTest, KeysDriveTheInterfaceForOneFrame) {
  const InterfaceRow rows[] = {
      {SDL_SCANCODE_UP, KMOD_NONE, false, 0, 1, false, false, false, 0},
      {SDL_SCANCODE_DOWN, KMOD_NONE, true, 0, -1, false, false, false, 0},
      {SDL_SCANCODE_LEFT, KMOD_NONE, false, -1, 0, false, false, false, 0},
      {SDL_SCANCODE_RIGHT, KMOD_NONE, false, 1, 0, false, false, false, 0},
      {SDL_SCANCODE_RETURN, KMOD_NONE, false, 0, 0, true, false, true, 0},
      {SDL_SCANCODE_KP_ENTER, KMOD_NONE, false, 0, 0, true, false, true, 0},
      {SDL_SCANCODE_RETURN, KMOD_NONE, true, 0, 0, false, false, false, 0},
      {SDL_SCANCODE_RETURN, KMOD_LALT, false, 0, 0, false, false, false, 0}, // the window's fullscreen toggle
      {SDL_SCANCODE_SPACE, KMOD_NONE, false, 0, 0, true, false, false, 0},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, false, 0, 0, false, true, false, 0},
      {SDL_SCANCODE_BACKSPACE, KMOD_NONE, true, 0, 0, false, false, false, 1},
      {SDL_SCANCODE_W, KMOD_NONE, false, 0, 0, false, false, false, 0},
  };
  for (const InterfaceRow& row : rows) {
    SCOPED_TRACE(SDL_GetScancodeName(row.key));
    Key(row.key, true, row.repeat, row.mod);
    Frame();
    const UiInput& ui = UiInput::current();
    EXPECT_EQ(ui.navigateX, row.navigateX);
    EXPECT_EQ(ui.navigateY, row.navigateY);
    EXPECT_EQ(ui.submit, row.submit);
    EXPECT_EQ(ui.cancel, row.cancel);
    EXPECT_EQ(ui.endEdit, row.endEdit);
    EXPECT_EQ(ui.backspaces, row.backspaces);
    Key(row.key, false);
    Frame();
    EXPECT_FALSE(ui.submit || ui.cancel || ui.navigateX || ui.navigateY || ui.backspaces);
  }
}

TEST_F(SdlInputTest, TabStepsTheFocusForwardAndShiftTabBack) {
  for (const bool shifted : {false, true}) {
    if (shifted) Key(SDL_SCANCODE_LSHIFT, true);
    Key(SDL_SCANCODE_TAB, true);
    Frame();
    EXPECT_EQ(UiInput::current().focusStep, shifted ? -1 : 1);
    Key(SDL_SCANCODE_TAB, false);
    if (shifted) Key(SDL_SCANCODE_LSHIFT, false);
    Frame();
    EXPECT_EQ(UiInput::current().focusStep, 0);
  }
}

TEST_F(SdlInputTest, SpacesAreTypedIntoANameFieldAndOnlyEnterEndsTheEdit) {
  UiSystem ui;
  world.AddSystem(ui);
  Entity& canvas = Entity::Create("Canvas");
  canvas.AddComponent<Canvas>().SetReferenceResolution({0, 0});
  Entity& entity = Entity::Create("Name", &canvas.transform());
  entity.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {100, 100}, {400, 60}, {0, 0});
  entity.AddComponent<Image>();
  Entity& text = Entity::Create("Text", &entity.transform());
  text.AddComponent<RectTransform>().Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
  InputField& field = entity.AddComponent<InputField>();
  field.SetTextComponent(&text.AddComponent<Label>());
  std::vector<std::string> ended;
  field.onEndEdit().AddListener([&ended](const std::string& name) { ended.push_back(name); });
  Frame();
  ui.SetSelected(&field);
  field.BeginEdit();
  // One key stroke as a window delivers it: the key going down, the text it types, the key going up.
  auto stroke = [this](SDL_Scancode key, const char* typed) {
    Key(key, true);
    if (*typed) Type(typed);
    Frame();
    Key(key, false);
    Frame();
  };

  for (const char* letter : {"A", "n", "n"}) stroke(SDL_SCANCODE_A, letter);
  stroke(SDL_SCANCODE_SPACE, " ");
  EXPECT_TRUE(field.isEditing()) << "a space is part of the name";
  for (const char* letter : {"L", "e", "e"}) stroke(SDL_SCANCODE_A, letter);
  EXPECT_EQ(field.text(), "Ann Lee");
  EXPECT_TRUE(ended.empty());
  stroke(SDL_SCANCODE_RETURN, "");
  EXPECT_FALSE(field.isEditing());
  EXPECT_EQ(ended, std::vector<std::string>{"Ann Lee"});
  world.RemoveSystem(ui);
}

TEST_F(SdlInputTest, TypedTextLastsOneFrame) {
  Type("Zoë");
  Frame();
  EXPECT_EQ(UiInput::current().typedText, "Zoë");
  Frame();
  EXPECT_EQ(UiInput::current().typedText, "");
}

TEST_F(SdlInputTest, AKeyTappedWithinOneFrameIsSeenForThatFrame) {
  Key(SDL_SCANCODE_E, true);
  Key(SDL_SCANCODE_E, false);
  Frame();
  EXPECT_TRUE(InputDevice::active().rightBumper().wasPressedThisFrame);
  Frame();
  EXPECT_TRUE(InputDevice::active().rightBumper().wasReleasedThisFrame);
  Frame();
  EXPECT_FALSE(InputDevice::active().rightBumper().isPressed);
}

TEST_F(SdlInputTest, MouseIsThePointerInScreenPixelsFromTheLowerLeft) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 100;
  event.motion.y = 20;
  Push(event);
  Frame();
  const UiInput& ui = UiInput::current();
  EXPECT_EQ(ui.pointerPosition, Vec2(100, 700));
  EXPECT_FALSE(ui.pointerDown);

  event = {};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 300;
  event.button.y = 700;
  Push(event);
  Frame();
  EXPECT_TRUE(ui.pointerPressed && ui.pointerDown);
  EXPECT_EQ(ui.pointerPosition, Vec2(300, 20));

  event.type = SDL_MOUSEBUTTONUP;
  Push(event);
  Frame();
  EXPECT_TRUE(ui.pointerReleased);
  EXPECT_FALSE(ui.pointerDown);
}

TEST_F(SdlInputTest, TwoFingersHoldBothSteeringButtonsAndTheFirstIsThePointer) {
  Entity& controls = Entity::Create("TouchControls");
  controls.AddComponent<TouchControls>();
  auto& left = Entity::Create("Left", &controls.transform()).AddComponent<TouchButton>();
  left.control = InputControl::LeftTrigger;
  left.area = {0, 0, 0.25f, 0.5f};
  auto& right = Entity::Create("Right", &controls.transform()).AddComponent<TouchButton>();
  right.control = InputControl::RightTrigger;
  right.area = {0.75f, 0, 0.25f, 0.5f};

  Finger(SDL_FINGERDOWN, 7, 0.1f, 0.9f); // lower left of the screen
  Frame();
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f); // lower right
  Frame();
  const InputDevice& device = InputDevice::active();
  EXPECT_TRUE(device.leftTrigger().isPressed && device.rightTrigger().isPressed);
  EXPECT_TRUE(device.rightTrigger().wasPressedThisFrame);
  EXPECT_NEAR(Vec2::Distance(UiInput::current().pointerPosition, Vec2(128, 72)), 0, 1e-3f);

  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.9f); // slides off the left button
  Frame();
  EXPECT_FALSE(device.leftTrigger().isPressed);
  EXPECT_TRUE(device.rightTrigger().isPressed);
  Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  Frame();
  EXPECT_FALSE(device.rightTrigger().isPressed);
}

TEST_F(SdlInputTest, TheTouchLayerShowsForTouchAndTheMouseAndHidesForKeys) {
  Entity& controls = Entity::Create("TouchControls");
  TouchControls& touch = controls.AddComponent<TouchControls>();
  Entity& layer = Entity::Create("Layer", &controls.transform());
  touch.deviceLayer = layer;
  auto& right = Entity::Create("Right", &layer.transform()).AddComponent<TouchButton>();
  right.control = InputControl::RightTrigger;
  right.area = {0.75f, 0, 0.25f, 0.5f};
  const InputDevice& device = InputDevice::active();
  const auto mouse = [](Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
  };
  struct Row {
    const char* what;
    std::function<void()> use;
    bool shown;
    bool rightHeld;
  };
  const Row rows[] = {
      {"nothing used yet, on a screen without touch", [] {}, false, false},
      {"a finger on the right button", [] { Finger(SDL_FINGERDOWN, 3, 0.9f, 0.9f); }, true, true},
      {"a key: hidden, and the held button lets go", [] { Key(SDL_SCANCODE_W, true); }, false, false},
      {"the finger moving on the hidden layer", [] { Finger(SDL_FINGERMOTION, 3, 0.91f, 0.9f); }, false, false},
      {"the key up", [] { Key(SDL_SCANCODE_W, false); }, false, false},
      {"a new touch brings it back", [] { Finger(SDL_FINGERDOWN, 4, 0.9f, 0.8f); }, true, true},
      {"Enter hides it again", [] { Key(SDL_SCANCODE_RETURN, true); }, false, false},
      {"a click on the button", [&] { Push(mouse(SDL_MOUSEBUTTONDOWN, 1200, 650)); }, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.use();
    Frame();
    EXPECT_EQ(layer.activeSelf(), row.shown);
    EXPECT_EQ(device.rightTrigger().isPressed, row.rightHeld);
  }
}

TEST_F(SdlInputTest, GameControllerPluggedInFeedsTheDeviceUntilUnplugged) {
  const int index = PlugPad();
  ASSERT_GE(index, 0);
  Frame();
  ASSERT_EQ(input.controllerCount(), 1);

  SDL_Joystick* joystick = PadJoystick(index);
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  // A virtual pad's trigger spans the joystick's whole range, which SDL maps onto 0..32767.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -16384);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  Frame();
  const InputDevice& device = InputDevice::active();
  EXPECT_TRUE(device.rightTrigger().isPressed);
  EXPECT_NEAR(device.leftTrigger().value, 0.25f, 1e-3f); // below the press point
  EXPECT_FALSE(device.leftTrigger().isPressed);
  EXPECT_TRUE(device.rightBumper().wasPressedThisFrame);
  EXPECT_EQ(device.leftStick(), Vec2(0, 1)); // stick pushed away from the player is up
  EXPECT_TRUE(UiInput::current().submit);
  EXPECT_TRUE(UiInput::current().endEdit) << "pad A ends a name edit as Enter does";

  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Frame();
  EXPECT_EQ(input.controllerCount(), 0);
  EXPECT_FALSE(device.rightTrigger().isPressed || device.rightBumper().isPressed || device.stickPressed());
}

} // namespace
} // namespace vb
