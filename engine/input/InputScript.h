#pragma once

#include "engine/input/InputState.h"
#include "engine/math/Vec2.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

class PointerTracker;
struct UiInput;

/// Timed input read from text, for tests and demos. One event per line, "SECONDS VERB ARGS", seconds
/// counted from the start of playback; '#' starts a comment. Verbs:
///   press|release left_trigger|right_trigger|left_bumper|right_bumper|ball_cam|pause   hold or let go of a control
///   stick X Y                 hold the stick at (X, Y), "stick 0 0" lets it go
///   click X Y                 pointer down at screen pixel (X, Y) (origin lower-left), up the next frame
///   pointer_down X Y | pointer_move X Y | pointer_up                    drag the script's pointer
///   submit (Enter) | cancel | backspace | navigate DX DY | type TEXT...  interface actions
class InputScript {
public:
  /// What an event does (the verbs above).
  enum class Action {
    Press,
    Release,
    Stick,
    Click,
    PointerDown,
    PointerMove,
    PointerUp,
    Submit,
    Cancel,
    Navigate,
    Type,
    Backspace
  };

  /// One timed event.
  struct Event {
    double time = 0;                                  ///< seconds after the start of playback
    Action action = Action::Submit;                   ///< the verb
    InputControl control = InputControl::LeftTrigger; ///< press and release
    Vec2 value;                                       ///< stick deflection, pointer position or navigation step
    std::string text;                                 ///< typed text
  };

  /// Reads a script; on a bad line returns nothing and names the line in `error`.
  static std::optional<InputScript> Parse(std::string_view text, std::string& error);
  /// Reads a script file; nothing (and the reason in `error`) when it cannot be read or parsed.
  static std::optional<InputScript> Load(const std::string& path, std::string& error);

  /// The events in time order (events at the same time keep their order in the text).
  const std::vector<Event>& events() const { return _events; }
  /// Plays every event due by `elapsed` seconds of playback that has not played yet: controls and
  /// stick into `held()`, pointer events into `pointers`, interface actions into `ui`.
  void Advance(double elapsed, PointerTracker& pointers, UiInput& ui);
  /// The controls and stick the script holds now.
  const InputState& held() const { return _held; }

private:
  void Apply(const Event& event, PointerTracker& pointers, UiInput& ui);

  std::vector<Event> _events;
  size_t _next = 0;
  InputState _held;
};

} // namespace vb
