#pragma once

#include <cstdint>

namespace Tovi {

/// Where a match stands. The director holds one and changes it only through `Gameplay_Driving::SetPhase`,
/// which refuses (and logs) any change `IsLegalPhaseChange` does not list. A goal pause runs beside the
/// clock, so the phases that overlap it have a goal-pause twin.
enum class eMatchPhase : uint8_t {
  FrontEnd,          ///< no match: the menus (at creation and after the hand-over)
  Preparing,         ///< Play pressed: advert, the player's car turning, the controls tutorial
  Countdown,         ///< teams drawn and placed, cars frozen: 3, 2, 1, "GO"
  Regulation,        ///< live, the clock counting down; goals count
  GoalPause,         ///< a regulation goal counted: play goes on 0.65 s, then a faceoff; further goals ignored
  Overtime,          ///< regulation ended level: live without a time limit; the next goal decides
  OvertimeGoalPause, ///< a goal pause that runs in overtime (an equaliser's in the last 0.65 s, or the deciding goal's)
  WinningGoal,       ///< a team reached the winning score: its goal pause runs and the clock shows the result next
  DecidedGoalPause,  ///< result shown, ball hidden, cars stopped, while the last goal's pause runs out
  Decided,           ///< result shown, ball hidden, cars stopped, until the result message ends and the hand-over
};

/// The phase's name, for log lines.
const char* PhaseName(eMatchPhase phase);

/// True for the changes a match makes: the road from the menus through kick-off, goal pauses, overtime and
/// the result back to the menus. Staying in a phase is not a change.
bool IsLegalPhaseChange(eMatchPhase from, eMatchPhase to);

} // namespace Tovi
