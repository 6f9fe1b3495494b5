#include "engine/input/InputScript.h"

#include "engine/core/RegularFile.h"
#include "engine/input/PointerTracker.h"
#include "engine/input/UiInput.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace vb {
namespace {

// An event is due this close before its time, so a frame clock's rounding does not delay it a frame.
constexpr double DUE_TOLERANCE = 1e-6;
constexpr std::string_view SPACE = " \t\r";
// Far more than any test or demo script.
constexpr size_t MAX_SCRIPT_BYTES = 16u << 20;

enum class Arguments { None, Control, Point, Text };

struct Verb {
  std::string_view name;
  InputScript::Action action;
  Arguments arguments;
};

constexpr std::array VERBS{
    Verb{"press", InputScript::Action::Press, Arguments::Control},
    Verb{"release", InputScript::Action::Release, Arguments::Control},
    Verb{"stick", InputScript::Action::Stick, Arguments::Point},
    Verb{"click", InputScript::Action::Click, Arguments::Point},
    Verb{"pointer_down", InputScript::Action::PointerDown, Arguments::Point},
    Verb{"pointer_move", InputScript::Action::PointerMove, Arguments::Point},
    Verb{"pointer_up", InputScript::Action::PointerUp, Arguments::None},
    Verb{"submit", InputScript::Action::Submit, Arguments::None},
    Verb{"cancel", InputScript::Action::Cancel, Arguments::None},
    Verb{"backspace", InputScript::Action::Backspace, Arguments::None},
    Verb{"navigate", InputScript::Action::Navigate, Arguments::Point},
    Verb{"type", InputScript::Action::Type, Arguments::Text},
};

struct ControlName {
  std::string_view name;
  InputControl control;
};

constexpr std::array CONTROLS{
    ControlName{"left_trigger", InputControl::LeftTrigger}, ControlName{"right_trigger", InputControl::RightTrigger},
    ControlName{"left_bumper", InputControl::LeftBumper},   ControlName{"right_bumper", InputControl::RightBumper},
    ControlName{"ball_cam", InputControl::BallCam},         ControlName{"pause", InputControl::Pause},
};

// Splits off the next whitespace-separated word of `rest`.
std::string_view NextWord(std::string_view& rest) {
  const size_t start = rest.find_first_not_of(SPACE);
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  const size_t end = std::min(rest.find_first_of(SPACE, start), rest.size());
  std::string_view word = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return word;
}

// A finite number filling the word: a `nan` or `inf` time would never come due and hold up every later event.
template <class Number>
bool ParseNumber(std::string_view word, Number& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return !word.empty() && ec == std::errc() && ptr == end && std::isfinite(value);
}

// Reads the arguments of a verb into the event; returns the reason when they do not fit, else nothing.
std::string ReadArguments(Arguments kind, std::string_view rest, InputScript::Event& event) {
  switch (kind) {
  case Arguments::None:
    break;
  case Arguments::Control: {
    const std::string_view name = NextWord(rest);
    auto it = std::find_if(CONTROLS.begin(), CONTROLS.end(), [&](const ControlName& c) { return c.name == name; });
    if (it == CONTROLS.end()) return "unknown control";
    event.control = it->control;
    break;
  }
  case Arguments::Point:
    if (!ParseNumber(NextWord(rest), event.value.x) || !ParseNumber(NextWord(rest), event.value.y)) return "expected two numbers";
    break;
  case Arguments::Text: {
    const size_t start = rest.find_first_not_of(SPACE);
    if (start == std::string_view::npos) return "expected text";
    event.text = std::string(rest.substr(start, rest.find_last_not_of(SPACE) + 1 - start));
    return {};
  }
  }
  return NextWord(rest).empty() ? std::string() : "unexpected words at the end";
}

// Parses one line without its comment; returns the reason when it is malformed, else nothing.
std::string ParseLine(std::string_view line, InputScript::Event& event) {
  if (!ParseNumber(NextWord(line), event.time) || event.time < 0) return "expected a time in seconds";
  const std::string_view name = NextWord(line);
  auto verb = std::find_if(VERBS.begin(), VERBS.end(), [&](const Verb& v) { return v.name == name; });
  if (verb == VERBS.end()) return "unknown verb '" + std::string(name) + "'";
  event.action = verb->action;
  return ReadArguments(verb->arguments, line, event);
}

int Sign(float value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

} // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
  InputScript script;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(SPACE) == std::string_view::npos) continue;
    Event event;
    if (std::string reason = ParseLine(line, event); !reason.empty()) {
      error = "line " + std::to_string(lineNumber) + ": " + reason + ": " + std::string(line);
      return std::nullopt;
    }
    script._events.push_back(std::move(event));
  }
  std::stable_sort(script._events.begin(), script._events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> text = RegularFile::Read(path, MAX_SCRIPT_BYTES, error);
  if (!text) return std::nullopt;
  auto script = Parse(*text, error);
  if (!script) error = path + ": " + error;
  return script;
}

void InputScript::Advance(double elapsed, PointerTracker& pointers, UiInput& ui) {
  while (_next < _events.size() && _events[_next].time <= elapsed + DUE_TOLERANCE) Apply(_events[_next++], pointers, ui);
}

void InputScript::Apply(const Event& event, PointerTracker& pointers, UiInput& ui) {
  // Pointer events count as the mouse, interface actions as the keyboard; held controls say nothing of a device.
  if (event.action == Action::Click || event.action == Action::PointerDown) ui.lastDevice = UiInput::Device::Pointer;
  if (event.action == Action::Submit || event.action == Action::Cancel || event.action == Action::Navigate)
    ui.lastDevice = UiInput::Device::Keys;
  switch (event.action) {
  case Action::Press:
    _held.Hold(event.control);
    break;
  case Action::Release:
    _held.Let(event.control);
    break;
  case Action::Stick:
    _held.leftStick = event.value;
    break;
  case Action::Click:
    // Released at once, the pointer stays down for this frame and comes up the next.
    pointers.Press(PointerTracker::SCRIPT_ID, event.value);
    pointers.Release(PointerTracker::SCRIPT_ID);
    break;
  case Action::PointerDown:
    pointers.Press(PointerTracker::SCRIPT_ID, event.value);
    break;
  case Action::PointerMove:
    pointers.Move(PointerTracker::SCRIPT_ID, event.value);
    break;
  case Action::PointerUp:
    pointers.Release(PointerTracker::SCRIPT_ID);
    break;
  case Action::Submit:
    ui.submit = ui.endEdit = true;
    break;
  case Action::Cancel:
    ui.cancel = true;
    break;
  case Action::Backspace:
    ui.backspaces++;
    break;
  case Action::Navigate:
    ui.navigateX = Sign(event.value.x);
    ui.navigateY = Sign(event.value.y);
    break;
  case Action::Type:
    ui.typedText += event.text;
    break;
  }
}

} // namespace vb
