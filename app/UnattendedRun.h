#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tovi {
class Gameplay_Driving;
class Tournament;
class UI;
} // namespace Tovi

namespace vb {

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
  bool isWin() const { return userGoals > cpuGoals; }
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

  Ref<Tovi::Gameplay_Driving> _director;
  Ref<Tovi::UI> _ui;
  bool _inMatch = false;
  MatchRecord _current;
  double _matchStart = 0;
  double _waitStart = -1; ///< game time when the current wait on a screen began; -1: not waiting
  std::vector<MatchRecord> _records;
  bool _leagueHeld = false; ///< the held league's first placement has been made
};

} // namespace vb
