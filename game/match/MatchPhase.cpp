#include "game/match/MatchPhase.h"

#include <algorithm>
#include <iterator>

namespace Tovi {
namespace {

struct Change {
  eMatchPhase from, to;
};

using P = eMatchPhase;
constexpr Change LEGAL[] = {
    {P::FrontEnd, P::Preparing},                 // Play
    {P::Preparing, P::Countdown},                // teams placed
    {P::Countdown, P::Regulation},               // kick-off
    {P::Regulation, P::GoalPause},               // a goal
    {P::GoalPause, P::Regulation},               // the faceoff after it
    {P::GoalPause, P::WinningGoal},              // the goal was the winning one
    {P::Regulation, P::Overtime},                // time up, level
    {P::GoalPause, P::OvertimeGoalPause},        // time up, level, in a goal pause
    {P::Overtime, P::OvertimeGoalPause},         // a goal in overtime
    {P::OvertimeGoalPause, P::Overtime},         // the faceoff after the equaliser's pause
    {P::OvertimeGoalPause, P::WinningGoal},      // an overtime goal that is also the winning one
    {P::Regulation, P::Decided},                 // time up with a leader
    {P::GoalPause, P::DecidedGoalPause},         // time up with a leader, in a goal pause
    {P::OvertimeGoalPause, P::DecidedGoalPause}, // the overtime goal decided it
    {P::WinningGoal, P::DecidedGoalPause},       // the clock shows the winning goal's result
    {P::DecidedGoalPause, P::Decided},           // the last goal pause ran out
    {P::Decided, P::FrontEnd},                   // hand-over to the menus
    {P::Overtime, P::Decided},                   // the player left an overtime (a goal pause leaves through its twin)
};

constexpr const char* NAMES[] = {"FrontEnd", "Preparing",         "Countdown",   "Regulation",       "GoalPause",
                                 "Overtime", "OvertimeGoalPause", "WinningGoal", "DecidedGoalPause", "Decided"};

} // namespace

const char* PhaseName(eMatchPhase phase) {
  const auto index = static_cast<size_t>(phase);
  return index < std::size(NAMES) ? NAMES[index] : "?";
}

bool IsLegalPhaseChange(eMatchPhase from, eMatchPhase to) {
  return std::any_of(std::begin(LEGAL), std::end(LEGAL), [=](const Change& c) { return c.from == from && c.to == to; });
}

} // namespace Tovi
