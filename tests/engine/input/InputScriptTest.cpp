#include "engine/input/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/input/UiInput.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <map>

namespace vb {
namespace {

using Action = InputScript::Action;

struct GoodLine {
  const char* line;
  Action action;
  InputControl control;
  Vec2 value;
  const char* text;
};

TEST(InputScriptTest, ParsesEachVerb) {
  const GoodLine rows[] = {
      {"0.5 press right_trigger", Action::Press, InputControl::RightTrigger, {}, ""},
      {"1.25 release left_bumper", Action::Release, InputControl::LeftBumper, {}, ""},
      {"2 stick 0.5 -1", Action::Stick, InputControl::LeftTrigger, {0.5f, -1}, ""},
      {"3.0 click 640 360", Action::Click, InputControl::LeftTrigger, {640, 360}, ""},
      {"3 pointer_down 10.5 20", Action::PointerDown, InputControl::LeftTrigger, {10.5f, 20}, ""},
      {"3 pointer_move 30 40", Action::PointerMove, InputControl::LeftTrigger, {30, 40}, ""},
      {"3 pointer_up", Action::PointerUp, InputControl::LeftTrigger, {}, ""},
      {"4 navigate 0 -1", Action::Navigate, InputControl::LeftTrigger, {0, -1}, ""},
      {"4 type  Bob the Builder \r", Action::Type, InputControl::LeftTrigger, {}, "Bob the Builder"},
      {"5 submit   # then wait", Action::Submit, InputControl::LeftTrigger, {}, ""},
      {"5 cancel", Action::Cancel, InputControl::LeftTrigger, {}, ""},
      {"5 backspace", Action::Backspace, InputControl::LeftTrigger, {}, ""},
  };
  for (const GoodLine& row : rows) {
    SCOPED_TRACE(row.line);
    std::string error;
    auto script = InputScript::Parse(row.line, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 1u);
    const InputScript::Event& event = script->events()[0];
    EXPECT_EQ(event.action, row.action);
    EXPECT_EQ(event.control, row.control);
    EXPECT_EQ(event.value, row.value);
    EXPECT_EQ(event.text, row.text);
  }
}

TEST(InputScriptTest, RejectsBadLinesNamingTheLine) {
  const std::pair<const char*, const char*> rows[] = {
      {"press right_trigger", "expected a time"}, {"-1 submit", "expected a time"},
      {"1 jump", "unknown verb 'jump'"},          {"1 press middle_trigger", "unknown control"},
      {"1 stick 0.5", "expected two numbers"},    {"1 click 10 ten", "expected two numbers"},
      {"1 submit now", "unexpected words"},       {"1 type   ", "expected text"},
      {"nan submit", "expected a time"},          {"inf submit", "expected a time"},
      {"1 stick nan 0", "expected two numbers"},  {"1 click 10 -inf", "expected two numbers"},
  };
  for (const auto& [line, reason] : rows) {
    SCOPED_TRACE(line);
    std::string error;
    EXPECT_FALSE(InputScript::Parse(std::string("# header\n0 submit\n") + line + "\n", error));
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

TEST(InputScriptTest, OrdersEventsByTimeKeepingTextOrderForTies) {
  std::string error;
  auto script = InputScript::Parse("2 cancel\n1 type a\n1 type b\n\n0.5 submit\n", error);
  ASSERT_TRUE(script) << error;
  std::vector<std::string> order;
  for (const auto& event : script->events()) order.push_back(event.text.empty() ? "*" : event.text);
  EXPECT_EQ(order, (std::vector<std::string>{"*", "a", "b", "*"}));
  EXPECT_EQ(script->events().front().action, Action::Submit);
  EXPECT_EQ(script->events().back().action, Action::Cancel);
}

// What the game sees on one frame of a played script.
struct Seen {
  bool rightHeld;
  bool rightPressedNow;
  bool rightReleasedNow;
  bool stickPressed;
  bool pointerPressed;
  bool pointerReleased;
  bool submit;
};

bool operator==(const Seen& a, const Seen& b) {
  return a.rightHeld == b.rightHeld && a.rightPressedNow == b.rightPressedNow && a.rightReleasedNow == b.rightReleasedNow &&
         a.stickPressed == b.stickPressed && a.pointerPressed == b.pointerPressed && a.pointerReleased == b.pointerReleased &&
         a.submit == b.submit;
}

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "held " << s.rightHeld << " down " << s.rightPressedNow << " up " << s.rightReleasedNow << " stick "
             << s.stickPressed << " pointer " << s.pointerPressed << s.pointerReleased << " submit " << s.submit;
}

Seen Look() {
  const InputDevice& device = InputDevice::active();
  const UiInput& ui = UiInput::current();
  return {device.rightTrigger().isPressed,
          device.rightTrigger().wasPressedThisFrame,
          device.rightTrigger().wasReleasedThisFrame,
          device.stickPressed(),
          ui.pointerPressed,
          ui.pointerReleased,
          ui.submit};
}

TEST(InputScriptTest, PlaysEventsOnTheFrameTheirTimeComes) {
  World world;
  InputSystem input(InputSystem::Source::None);
  world.AddSystem(input);
  std::string error;
  // At 4.2 s the summed frame clock reads 4.1999999999999982 s: the submit must still come on frame 210.
  auto script = InputScript::Parse("0.50 press right_trigger\n"
                                   "1.20 release right_trigger\n"
                                   "2.0 stick 0.5 -1\n"
                                   "2.5 stick 0.1 0.1\n"
                                   "3.0 click 640 360\n"
                                   "4.2 submit\n",
                                   error);
  ASSERT_TRUE(script) << error;
  input.PlayScript(std::move(*script));

  // Frames of 0.02 s: frame n runs at n * 0.02 s.
  const std::map<int, Seen> expected = {
      {24, {false, false, false, false, false, false, false}},  {25, {true, true, false, false, false, false, false}},
      {26, {true, false, false, false, false, false, false}},   {59, {true, false, false, false, false, false, false}},
      {60, {false, false, true, false, false, false, false}},   {99, {false, false, false, false, false, false, false}},
      {100, {false, false, false, true, false, false, false}},  {125, {false, false, false, false, false, false, false}},
      {150, {false, false, false, false, true, false, false}},  {151, {false, false, false, false, false, true, false}},
      {152, {false, false, false, false, false, false, false}}, {209, {false, false, false, false, false, false, false}},
      {210, {false, false, false, false, false, false, true}},  {211, {false, false, false, false, false, false, false}},
  };
  for (int frame = 1; frame <= 211; ++frame) {
    world.RunFrame(0.02);
    if (auto row = expected.find(frame); row != expected.end()) {
      EXPECT_EQ(Look(), row->second) << "frame " << frame;
    }
    if (frame == 100) {
      EXPECT_EQ(InputDevice::active().leftStick(), Vec2(0.5f, -1).normalized());
    }
    if (frame == 125) {
      EXPECT_EQ(InputDevice::active().leftStick(), Vec2::zero()); // inside the dead zone
    }
    if (frame == 150) {
      EXPECT_EQ(UiInput::current().pointerPosition, Vec2(640, 360));
    }
  }
}

TEST(InputScriptTest, TimesCountFromThePlaybackStart) {
  World world;
  InputSystem input(InputSystem::Source::None);
  world.AddSystem(input);
  for (int frame = 0; frame < 10; ++frame) world.RunFrame(0.02);
  std::string error;
  input.PlayScript(*InputScript::Parse("0.1 press left_bumper\n", error));
  for (int frame = 1; frame <= 5; ++frame) {
    world.RunFrame(0.02);
    EXPECT_EQ(InputDevice::active().leftBumper().isPressed, frame == 5) << "frame " << frame;
  }
}

TEST(InputScriptTest, PlaysAFileAndLogsOneItCannotRead) {
  const std::string path = ::testing::TempDir() + "input_script_test.txt";
  std::ofstream(path) << "# a demo\n0 press left_trigger\n";
  World world;
  InputSystem input(InputSystem::Source::None);
  world.AddSystem(input);
  const std::string fifo = path + ".fifo";
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& [file, reason] : {std::pair{path + ".missing", "cannot open"}, std::pair{fifo, "not a regular file"}}) {
    LogCapture log;
    EXPECT_FALSE(input.PlayScriptFile(file));
    EXPECT_TRUE(log.Contains(reason)) << file;
  }
  std::remove(fifo.c_str());
  ASSERT_TRUE(input.PlayScriptFile(path));
  world.RunFrame(0.02);
  EXPECT_TRUE(InputDevice::active().leftTrigger().isPressed);
  std::remove(path.c_str());
}

} // namespace
} // namespace vb
