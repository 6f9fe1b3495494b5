#pragma once

#include "game/cars/DriverKind.h"
#include "game/match/PlayMode.h"

#include <array>

namespace Tovi {

/// The choices of a quick match (a match outside the ladder): the arena look, the length, the opponents'
/// driver and league strength, and the player's car. Kept in the preference store for the next time.
struct QuickMatchSetup {
  /// The lengths offered, in minutes.
  static constexpr std::array<int, 3> LENGTHS{2, 3, 5};
  /// The strongest league offered to the opponents (counted from 0).
  static constexpr int MAX_LEAGUE = 9;
  /// Store keys of the choices.
  static constexpr const char* LOOK_KEY = "QM_LOOK";
  static constexpr const char* MINUTES_KEY = "QM_MINUTES";
  static constexpr const char* DRIVER_KEY = "QM_DRIVER";
  static constexpr const char* LEAGUE_KEY = "QM_LEAGUE";
  static constexpr const char* CAR_KEY = "QM_CAR";
  static constexpr const char* MODE_KEY = "QM_MODE";
  static constexpr const char* SECOND_CAR_KEY = "QM_CAR2";

  int look = 0;                                 ///< index of the arena look
  int minutes = 3;                              ///< one of LENGTHS
  eDriverKind opponents = eDriverKind::Classic; ///< the opponents' computer driver
  int league = 0;                               ///< the opponents' strength as a league, counted from 0
  int carIdx = -1;                              ///< the player's car in the director's `_availableCars`; -1: the menu's car
  ePlayMode mode = ePlayMode::Together;         ///< how two players play: Together or Versus
  int secondCarIdx = -1;                        ///< the second player's car, as `carIdx`; -1: one drawn from the league
  bool secondPlayer = false;                    ///< a second player has joined this match

  /// The stored choices, each read into range (`lookCount` looks, `carCount` cars); a stored value out of
  /// range is logged and read as its default.
  static QuickMatchSetup Stored(int lookCount, int carCount);
  /// Stores every choice in one save.
  void Store() const;
  /// The length after `minutes` in LENGTHS, `step` places on (wraps around; an unknown length starts at 3).
  static int StepLength(int minutes, int step);
  /// The match length in seconds.
  int seconds() const { return minutes * 60; }
  /// Who plays: the two-player mode once a second player has joined, else one player.
  ePlayMode playMode() const { return secondPlayer ? mode : ePlayMode::Single; }
};

} // namespace Tovi
