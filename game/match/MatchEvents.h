#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Tovi {

class Car;

/// What happened in a match. The rules raise these as things happen; presentation (sound, particles,
/// shake, HUD) and reports read them and never feed back into the rules.
enum class eMatchEvent : uint8_t {
  SetUp,     ///< the teams of a new match are drawn and placed on their spots, frozen
  Countdown, ///< a countdown call before kick-off: `value` 3, 2, 1, then 0 for "GO"
  KickOff,   ///< play starts from a faceoff with the cars live; `value` 0 for the match's first, else 1
  Touch,     ///< `car` began touching the ball
  Goal,      ///< a goal counted: `userTeam` scored and now has `value` goals; `point` is the ball's position
  ClockMark, ///< the clock passed one of its last seconds: `value` 5 down to 1
  Overtime,  ///< regulation ended level; the next goal decides
  Crash,     ///< `car` hit something other than the ball hard enough to count; `point` is the first contact
             ///< (MathUtil::INVALID_VECTOR3 when the contact named none)
  Burst,     ///< `car` began a burst
  Result,    ///< the match is decided: `userTeam` true when the user team won; `value` the overtime flag (0 or 1)
};

/// One thing that happened in a match; the fields a type does not name are left at their defaults.
struct MatchEvent {
  eMatchEvent type = eMatchEvent::SetUp;
  vb::Ref<Car> car;      ///< the car concerned (Touch, Crash, Burst)
  bool userTeam = false; ///< the user team's (Goal, Result)
  int value = 0;         ///< the number that goes with the type
  vb::Vec3 point;        ///< where it happened (Goal, Crash)
  float speed = 0;       ///< the ball's speed as it went in, metres per second (Goal)
  uint64_t serial = 0;   ///< numbers the events of a run from 1, in order (set by Raise)
  uint64_t frame = 0;    ///< the frame it was raised in (set by Raise)
};

/// The match's event list: every event raised in the current and the previous frame, oldest first. A
/// reader that looks once a frame keeps the serial of the last event it read and asks for the ones since,
/// so it sees every event once, wherever in the frame it looks. Sits beside the match director.
class MatchEvents : public vb::Component {
public:
  /// Appends an event (stamped with its serial and frame) and lets go of events older than the previous frame.
  void Raise(MatchEvent event);
  /// The events after `serial` still held, oldest first; valid until the next Raise.
  std::span<const MatchEvent> Since(uint64_t serial) const;
  /// The serial of the latest event raised (0 before the first).
  uint64_t lastSerial() const { return _serial; }

private:
  std::vector<MatchEvent> _events;
  uint64_t _serial = 0;
};

} // namespace Tovi
