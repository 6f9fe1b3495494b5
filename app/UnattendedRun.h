#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/cars/DriverKind.h"
#include "game/match/PlayMode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tovi {
class Gameplay_Driving;
class Tournament;
class UI;
} // namespace Tovi

namespace vb {

/// One goal of a recorded match.
struct GoalRecord {
  double time = 0;       ///< seconds of play before it, from the match's kick-off
  bool userTeam = false; ///< the user team scored
  int lastTouch = -1;    ///< the match's car (0 the player, 1 the teammate, 2 and 3 the opponents) that touched last; -1: none
  bool ownGoal = false;  ///< the last touch was the conceding team's, and the ball was not already heading in
  bool bySmart = false;  ///< the last-touching car was driven by a Smart driver
};

/// One match of an unattended run, as it ended.
struct MatchRecord {
  int userGoals = 0;
  int cpuGoals = 0;
  bool overtime = false;       ///< the clock ran out with the scores level
  double seconds = 0;          ///< game seconds from Play to the hand-over to the menu
  double longestUntouched = 0; ///< longest time in play without a car touching the ball, seconds
  uint64_t stateHash = 0;      ///< every frame's car and ball positions in play, folded together (FNV-1a)
  int league = 0;              ///< 0-based league the match was played in
  std::string car;             ///< the player's car
  int carLevel = 0;            ///< its stored level, from 0
  bool championship = false;   ///< the league's championship game
  double playSeconds = 0;      ///< seconds in play (kick-off to the result, goal pauses included)
  std::vector<GoalRecord> goals;
  std::array<int, 4> touches{};    ///< touches of the ball by each of the match's cars, in the order of `GoalRecord::lastTouch`
  double userTeamExposed = 0;      ///< share of play with no user-team car between the ball and its goal
  double cpuTeamExposed = 0;       ///< the same for the CPU team
  double endBoardShare = 0;        ///< share of play with the ball within `END_BOARD_REACH` of an end board
  double longestEndBoardSpell = 0; ///< longest such spell, seconds
  double longestStop = 0;          ///< longest time any car spent all but still in play, seconds
  /// Goals whose last touch was the conceding team's, the ball not already heading in.
  int ownGoals() const;
  /// The own goals whose last touch was a Smart driver's.
  int smartOwnGoals() const;
  bool isWin() const { return userGoals > cpuGoals; }
};

/// What the run watches in play to fill a record's figures; reset at each match.
struct PlayWatch {
  double endBoardSpell = 0;
  std::array<double, 4> stopped{}; ///< per car, seconds below `STOP_SPEED`
  int lastTouch = -1;
  bool lastTouchHeadingIn = false; ///< at the last touch the ball was already heading into that car's own goal
  bool lastTouchSmart = false;     ///< the last-touching car was driven by a Smart driver
  uint64_t eventSerial = 0;        ///< the last match event read
  Vec3 ballPos;                    ///< the ball as the last read of the events left it: before the touches read next
  Vec3 ballVelocity;
};

/// Plays matches without a player, along the player's own road: it waits on the main menu a little,
/// presses Play, lets the computer drive the player's car, closes full-screen adverts and the controls
/// tutorial once they may be closed, and opens and collects prizes. It survives scene loads and records
/// every match.
class UnattendedRun : public Component {
public:
  int _matches = -1;      ///< matches to play; -1: without end
  float _menuSeconds = 3; ///< seconds on the menu (or a prize) before pressing on, like a quick player
  int _holdLeague = -1;   ///< 0-based league the run stays in (put back at its first game after a won
                          ///< championship); -1: the ladder is climbed from the stored state
  std::function<void(const MatchRecord&)> onMatchEnd; ///< called as each match hands over to the menu
  bool _computerDrivesPlayer = true;                  ///< the computer drives the player's car (else the input does, or nobody)
  Tovi::eDriverKind _playerDriver = Tovi::eDriverKind::Classic; ///< which computer driver, when it drives
  std::optional<Tovi::eDriverKind> _opponents;                  ///< the opponents' driver; unset: the setting
  std::optional<Tovi::eDriverKind> _teammate;                   ///< the teammate's driver; unset: the setting
  Tovi::ePlayMode _playMode = Tovi::ePlayMode::Single;          ///< one player or two, each on the player model
  bool _spends = false; ///< before each match: upgrade the car in use while affordable, then play the best car owned

  /// Within this distance of an end board the ball counts as stuck at a board (report figure).
  static constexpr float END_BOARD_REACH = 7;
  /// A ball counts as heading into a goal when it would cross the goal line inside the mouth within this
  /// many seconds (report figure).
  static constexpr float HEADING_IN_SECONDS = 2;
  /// A car slower than this counts as stopped (report figure), units per second.
  static constexpr float STOP_SPEED = 1;

  /// The matches played so far.
  const std::vector<MatchRecord>& records() const { return _records; }
  /// True once the asked number of matches has been played.
  bool isFinished() const { return _matches >= 0 && static_cast<int>(_records.size()) >= _matches; }

  /// The closing line of a run: matches, wins, losses, goals per match, longest untouched ball, speed.
  static std::string Summary(const std::vector<MatchRecord>& records, double realSeconds);
  /// One match as a line: score, overtime or regulation, simulated seconds.
  static std::string Line(int number, const MatchRecord& record);
  /// One line per league played, lowest first: "league L: W of N won" (L counted from 1).
  static std::string LeagueLines(const std::vector<MatchRecord>& records);
  /// The run as JSON: one record per match and the summary numbers.
  static std::string ReportJson(const std::vector<MatchRecord>& records, double realSeconds);

protected:
  void Awake() override;
  void Update() override;

private:
  bool FindGame();
  void WatchMatch(Tovi::Gameplay_Driving& director);
  bool HandleScreens(Tovi::UI& ui);
  void CloseTutorial(Tovi::UI& ui);
  bool Waited();
  void HoldLeague(Tovi::Tournament& ladder);
  void ReadEvents(Tovi::Gameplay_Driving& director);
  void WatchPlay(Tovi::Gameplay_Driving& director, const vb::Vec3& ball, double dt);
  void Spend(Tovi::UI& ui);
  void BeginRecord(Tovi::Tournament* ladder);

  Ref<Tovi::Gameplay_Driving> _director;
  Ref<Tovi::UI> _ui;
  bool _inMatch = false;
  MatchRecord _current;
  PlayWatch _watch;
  double _matchStart = 0;
  double _waitStart = -1; ///< game time when the current wait on a screen began; -1: not waiting
  std::vector<MatchRecord> _records;
  bool _leagueHeld = false; ///< the held league's first placement has been made
};

} // namespace vb
