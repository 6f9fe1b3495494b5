/*
 * Maps each action to its keys and one controller button, and saves and loads that map as text.
 * BindKey and BindPadButton look up the present holder first and refuse an input that another
 * action has, so one input never drives two actions. FromText binds stored values through the same
 * two methods, so loaded text obeys the same rules; it returns a new set and leaves current()
 * alone.
 */
#include "engine/input/InputBindings.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <charconv>
#include <sstream>
#include <vector>

namespace vb {
namespace {

// Indexed by action number and also written into the stored text: the order must match
// InputAction, and after a rename FromText refuses entries saved under the old name.
constexpr std::array<std::string_view, InputBindings::ACTION_COUNT> ACTION_NAMES{"up",    "down",     "left",
                                                                                 "right", "ball_cam", "pause"};

InputAction ActionAt(int index) { return static_cast<InputAction>(index); }

// Succeeds only when the whole text is one number that fits an int; empty text, "12x" and overflow
// fail.
bool ParseInt(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

} // namespace

InputBindings InputBindings::Defaults() {
  InputBindings b;
  // Rows follow the action numbers, in the same order as ACTION_NAMES.
  b._keys = {{
      {SDL_SCANCODE_UP, SDL_SCANCODE_W},
      {SDL_SCANCODE_DOWN, SDL_SCANCODE_S},
      {SDL_SCANCODE_LEFT, SDL_SCANCODE_A},
      {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D},
      {SDL_SCANCODE_C, NONE},
      {SDL_SCANCODE_P, NONE},
  }};
  b._pad = {SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
            SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_START};
  return b;
}

// One set shared by all callers, built from the defaults on first use. The reference is mutable,
// so a rebinding shows at the next read.
InputBindings& InputBindings::current() {
  static InputBindings bindings = Defaults();
  return bindings;
}

std::optional<InputAction> InputBindings::ActionOfKey(int scancode) const {
  // Empty slots hold NONE, so searching for it would report an action that merely has a free slot.
  if (scancode == NONE) return std::nullopt;
  for (int a = 0; a < ACTION_COUNT; ++a)
    for (int key : _keys[a])
      if (key == scancode) return ActionAt(a);
  return std::nullopt;
}

std::optional<InputAction> InputBindings::ActionOfPadButton(int button) const {
  if (button == NONE) return std::nullopt;
  for (int a = 0; a < ACTION_COUNT; ++a)
    if (_pad[a] == button) return ActionAt(a);
  return std::nullopt;
}

bool InputBindings::IsReservedKey(int scancode) {
  switch (scancode) {
  case SDL_SCANCODE_ESCAPE:
  case SDL_SCANCODE_RETURN:
  case SDL_SCANCODE_KP_ENTER:
  case SDL_SCANCODE_TAB:
  case SDL_SCANCODE_BACKSPACE:
  case SDL_SCANCODE_Q: // the bumpers browse the front end's pages
  case SDL_SCANCODE_E:
    return true;
  default:
    // Numbers outside SDL's scancode range count as reserved, so BindKey refuses them too.
    return scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES;
  }
}

// A and B submit and cancel in the interface and the shoulders are read as bumpers, so none of
// them can be bound to an action.
bool InputBindings::IsReservedPadButton(int button) {
  return button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER ||
         button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX;
}

// Changes nothing unless it returns None; takenBy is written only for Taken, and an out-of-range
// slot also answers Reserved. With the defaults, binding W to slot 0 of Up empties slot 1 and
// replaces the up arrow, leaving W alone.
InputBindings::Refusal InputBindings::BindKey(InputAction action, int slot, int scancode, InputAction* takenBy) {
  if (IsReservedKey(scancode) || slot < 0 || slot >= KEY_SLOTS) return Refusal::Reserved;
  const std::optional<InputAction> holder = ActionOfKey(scancode);
  if (holder && *holder != action) {
    if (takenBy) *takenBy = *holder;
    return Refusal::Taken;
  }
  auto& keys = _keys[Index(action)];
  // The same key moved to the other slot of its own action leaves the first slot empty.
  for (int& key : keys)
    if (key == scancode) key = NONE;
  keys[slot] = scancode;
  return Refusal::None;
}

InputBindings::Refusal InputBindings::BindPadButton(InputAction action, int button, InputAction* takenBy) {
  if (IsReservedPadButton(button)) return Refusal::Reserved;
  const std::optional<InputAction> holder = ActionOfPadButton(button);
  if (holder && *holder != action) {
    if (takenBy) *takenBy = *holder;
    return Refusal::Taken;
  }
  _pad[Index(action)] = button;
  return Refusal::None;
}

// Writes name=key,key,button for each action, separated by spaces; the defaults for up give
// up=82,26,11.
std::string InputBindings::ToText() const {
  std::ostringstream text;
  for (int a = 0; a < ACTION_COUNT; ++a) {
    if (a > 0) text << ' ';
    text << ACTION_NAMES[a] << '=' << _keys[a][0] << ',' << _keys[a][1] << ',' << _pad[a];
  }
  return text.str();
}

// Works in passes: parse every word, clear the actions that were read, bind their stored values,
// then repair the spoiled ones. An action that is absent or malformed keeps its defaults, which
// can make another entry's key refused as taken.
InputBindings InputBindings::FromText(std::string_view text, int* bad) {
  struct Entry {
    int action;
    int keys[KEY_SLOTS];
    int pad;
  };
  std::vector<Entry> entries;
  int refused = 0;
  std::istringstream words{std::string(text)};
  std::string word;
  while (words >> word) {
    const std::string_view w(word);
    const size_t equals = w.find('=');
    const size_t first = w.find(',', equals);
    const size_t second = first == std::string_view::npos ? first : w.find(',', first + 1);
    Entry entry{-1, {NONE, NONE}, NONE};
    for (int a = 0; a < ACTION_COUNT && equals != std::string_view::npos; ++a)
      if (ACTION_NAMES[a] == w.substr(0, equals)) entry.action = a;
    // The order of these tests matters: the substr calls run only once both commas are known to
    // exist. A third comma lands in the last number and makes it fail.
    const bool parsed = entry.action >= 0 && second != std::string_view::npos &&
                        ParseInt(w.substr(equals + 1, first - equals - 1), entry.keys[0]) &&
                        ParseInt(w.substr(first + 1, second - first - 1), entry.keys[1]) &&
                        ParseInt(w.substr(second + 1), entry.pad);
    if (parsed)
      entries.push_back(entry);
    else
      refused++;
  }
  // The stored actions drop their defaults first, so a key that moved between two of them is free.
  const InputBindings defaults = Defaults();
  InputBindings read = defaults;
  for (const Entry& entry : entries) {
    read._keys[entry.action] = {NONE, NONE};
    read._pad[entry.action] = NONE;
  }
  std::vector<int> spoiled;
  for (const Entry& entry : entries) {
    const InputAction action = ActionAt(entry.action);
    const int before = refused;
    // A stored NONE is a valid empty slot, so it is skipped and not counted as refused.
    for (int slot = 0; slot < KEY_SLOTS; ++slot)
      if (entry.keys[slot] != NONE && read.BindKey(action, slot, entry.keys[slot]) != Refusal::None) refused++;
    if (entry.pad != NONE && read.BindPadButton(action, entry.pad) != Refusal::None) refused++;
    if (refused > before) spoiled.push_back(entry.action);
  }
  // An action whose stored entry was refused gets back whichever of its defaults are still free.
  for (int a : spoiled) {
    // A default that another action now holds is refused here; the slot stays empty and the count
    // does not grow.
    for (int slot = 0; slot < KEY_SLOTS; ++slot)
      if (read._keys[a][slot] == NONE && defaults._keys[a][slot] != NONE)
        read.BindKey(ActionAt(a), slot, defaults._keys[a][slot]);
    if (read._pad[a] == NONE) read.BindPadButton(ActionAt(a), defaults._pad[a]);
  }
  // Counts malformed words plus each refused key or button, so one entry can add up to three.
  if (bad) *bad = refused;
  return read;
}

std::string InputBindings::KeyName(int scancode) {
  if (scancode == NONE) return "";
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

std::string InputBindings::PadButtonName(int button) {
  switch (button) {
  case SDL_CONTROLLER_BUTTON_A:
    return "A";
  case SDL_CONTROLLER_BUTTON_B:
    return "B";
  case SDL_CONTROLLER_BUTTON_X:
    return "X";
  case SDL_CONTROLLER_BUTTON_Y:
    return "Y";
  case SDL_CONTROLLER_BUTTON_BACK:
    return "Back";
  case SDL_CONTROLLER_BUTTON_START:
    return "Start";
  case SDL_CONTROLLER_BUTTON_LEFTSTICK:
    return "L3";
  case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
    return "R3";
  case SDL_CONTROLLER_BUTTON_DPAD_UP:
    return "D-pad \u2191";
  case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    return "D-pad \u2193";
  case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    return "D-pad \u2190";
  case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    return "D-pad \u2192";
  default:
    // Buttons not listed above show their number, such as "#9" for the left shoulder.
    return button == NONE ? "" : "#" + std::to_string(button);
  }
}

// Actions that do not steer give zero, so ReadBoundButtons can add up every held action without
// telling them apart.
Vec2 InputBindings::StickDirection(InputAction action) {
  switch (action) {
  case InputAction::Up:
    return Vec2::up();
  case InputAction::Down:
    return Vec2::down();
  case InputAction::Left:
    return Vec2::left();
  case InputAction::Right:
    return Vec2::right();
  default:
    return Vec2::zero();
  }
}

std::string_view InputBindings::ActionName(InputAction action) { return ACTION_NAMES[Index(action)]; }

} // namespace vb
