#pragma once

#include "game/cars/CpuDriver.h"
#include "game/cars/SmartDriver.h"

#include <optional>

namespace Tovi {

/// How hard one league plays, as content: the levers the match director sets at each match's set-up.
/// The algorithms that use them (the drivers' skill draw, the ball's assist, the opponents' level draw)
/// stay as they are; only their numbers change by league.
struct LeagueDifficulty {
  /// The ball's three assist chances, by who lets go.
  struct Assists {
    float user = 0.9f;      ///< the player's car
    float teammate = 0.35f; ///< the player's teammate
    float cpu = 0.35f;      ///< a CPU-team car
  };

  CpuDriver::SkillRanges skill;               ///< the think-interval ranges of bad, standard and good computer drivers
  float assistUser = 0.9f;                    ///< the ball's assist chance when the player's car lets go
  float assistTeammate = 0.35f;               ///< when the player's teammate lets go
  float assistCpu = 0.35f;                    ///< when a CPU-team car lets go
  int opponentLevelSpread = 1;                ///< opponents are drawn from the player's level − 1 up to + spread − 1
  SmartDriver::Skill smart;                   ///< how well Smart opponents play
  std::optional<Assists> assistsAgainstSmart; ///< the assist chances when the opponents are Smart; unset: the ones above
  std::optional<CpuDriver::SkillRanges> championshipSkill; ///< the ranges in the league's championship game; unset: `skill`
};

} // namespace Tovi
