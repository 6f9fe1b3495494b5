#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tovi {

class Car;
class Gameplay_Driving;
struct MatchEvent;

/// What a match's cars did, counted from the match's events and the ball's flight: touches, shots and
/// saves per car, who scored each goal (with the assisting teammate), when and how fast, and which team
/// had the ball. Only reads; nothing the rules decide comes from it. Sits beside the match director, so
/// unattended runs count the same as a window.
class MatchStats : public vb::Component {
public:
  /// Cars counted per match, in the director's `_cars` order (0 the player, 1 the teammate, 2 and 3 the opponents).
  static constexpr int CARS = 4;

  /// One car's figures.
  struct CarFigures {
    int touches = 0; ///< times it began touching the ball
    int shots = 0;   ///< touches that sent the ball towards the opponents' goal mouth
    int saves = 0;   ///< touches that turned away a ball heading into its own goal mouth
    int goals = 0;   ///< goals credited to it
  };

  /// One counted goal.
  struct GoalRecord {
    bool userTeam = false; ///< the user team scored
    int scorer = -1;       ///< the car credited (the scoring team's last toucher), -1: none touched
    int assist = -1;       ///< the teammate who touched just before the scorer, -1: none
    float second = 0;      ///< seconds of play since kick-off when it went in
    float speed = 0;       ///< the ball's speed as it went in, metres per second
  };

  /// Starts counting a new match (the director's set-up event does this too).
  void Reset();
  /// Reads every event raised since the last read (the director calls it before it shows a goal).
  void CatchUp();
  /// Counts one event; `headingUser`/`headingCpu`: the ball now flies into that team's goal mouth.
  void Count(const MatchEvent& event, bool headingUser, bool headingCpu);
  /// Adds `seconds` of play, credited to the possession of the team that touched the ball last.
  void AddPlayTime(float seconds);

  /// The figures of car `index` of the match (zeros out of range).
  CarFigures car(int index) const;
  /// The goals of the match, in order.
  const std::vector<GoalRecord>& goals() const { return _goals; }
  /// The user team's share of the time with the ball, whole percent; the CPU team has 100 minus it.
  /// 50 before anyone touched it.
  int userPossessionPercent() const;
  /// The car that touched the ball last, -1 for none since the last kick-off.
  int lastToucher() const { return _lastToucher; }

  /// True when a ball at (x, z) moving (vx, vz) crosses the goal line z = `lineZ` within the mouth in
  /// `withinSeconds` or less: a ball all but at rest is not heading anywhere.
  static bool HeadingIntoGoal(float x, float z, float vx, float vz, float lineZ, float withinSeconds = SHOT_SECONDS);
  /// A touch counts towards shots and saves when the ball would reach the goal line within this many seconds.
  static constexpr float SHOT_SECONDS = 3;

protected:
  void LateUpdate() override;

private:
  Gameplay_Driving* Director();
  int IndexOf(const Car* car);
  bool UserTeam(int index) const { return index == 0 || index == 1; }
  void CountTouch(int index, bool headingUser, bool headingCpu);
  void CountGoal(const MatchEvent& event);
  void BallHeading(bool& user, bool& cpu);

  vb::Ref<Gameplay_Driving> _director;
  uint64_t _seen = 0;
  std::array<CarFigures, CARS> _cars{};
  std::vector<GoalRecord> _goals;
  int _lastToucher = -1;
  int _touchBefore = -1;                          ///< the toucher before `_lastToucher` since the last kick-off
  bool _headingUser = false, _headingCpu = false; ///< the ball's flight at the last read
  float _playSeconds = 0;
  double _userTime = 0, _cpuTime = 0;
};

} // namespace Tovi
