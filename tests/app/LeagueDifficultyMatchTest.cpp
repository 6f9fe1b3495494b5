/*
 * Checks that the league table's rows reach the match they belong to: ball assists, the computer's
 * skill ranges, driver kinds and opponent levels. Each case builds a fresh MatchWorld, runs it to
 * the menu, places the tournament on a game, chooses the opponents' driver and plays to the
 * kick-off. Place and driver have to be set before that, since the values are compared as they
 * stand once the match has begun.
 */
#include "tests/app/MatchWorld.h"

#include "content/frontend/LeagueTables.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/tournament/Tournament.h"

#include <gtest/gtest.h>

namespace {

// The ball's assists are the row's own against Classic opponents, and the row's Smart ones, where it has
// them, against Smart opponents (leagues 1 and 7 have them, league 2 not). A championship game takes the
// row's championship skill where it has one (league 7), the row's skill where not (league 2).
TEST(LeagueDifficultyMatch, EachMatchIsSetUpWithItsLeaguesRow) {
  const std::vector<Tovi::LeagueDifficulty>& table = LeagueTables::DifficultyByLevel();
  struct Game {
    int league;
    bool championship; ///< the league's last game
  };
  // League indices count from 0, so these are leagues 1, 2 and 7, then the championships of 2 and
  // 7. With both kinds of opponent that makes ten matches.
  const Game games[] = {{0, false}, {1, false}, {6, false}, {1, true}, {6, true}};
  for (const auto& [played, championship] : games) {
    for (const Tovi::eDriverKind opponents : {Tovi::eDriverKind::Smart, Tovi::eDriverKind::Classic}) {
      const bool smart = opponents == Tovi::eDriverKind::Smart;
      SCOPED_TRACE("league " + std::to_string(played + 1) + (championship ? " championship" : "") +
                   (smart ? ", Smart" : ", Classic") + " opponents");
      vb::test::MatchWorld run(40 + static_cast<uint32_t>(played));
      ASSERT_TRUE(run.RunUntilMenu());
      Tovi::Gameplay_Driving& d = *run.director();
      const int lastGame = LeagueTables::GamesPerLevel()[static_cast<size_t>(played)] - 1;
      run.ui()->_tournament->PlaceAt(played, championship ? lastGame : 0);
      // In a league of a single game the first game is also the last, so it is a championship even
      // where the case does not ask for one.
      ASSERT_EQ(run.ui()->_tournament->isChampionshipGame(), championship || lastGame == 0);
      d._opponentDriverChoice = opponents;
      ASSERT_TRUE(run.PlayUntilKickOff());
      const Tovi::LeagueDifficulty& row = table[static_cast<size_t>(played)];
      // These two choices are independent: the skill depends on the kind of game, the assists on
      // the kind of opponent.
      const Tovi::SkillRanges& skill = championship && row.championshipSkill ? *row.championshipSkill : row.skill;
      const Tovi::LeagueDifficulty::Assists assists =
          smart && row.assistsAgainstSmart ? *row.assistsAgainstSmart
                                           : Tovi::LeagueDifficulty::Assists{row.assistUser, row.assistTeammate, row.assistCpu};
      EXPECT_EQ(d._ball->_assistChance_User, assists.user);
      EXPECT_EQ(d._ball->_assistChance_Teammate, assists.teammate);
      EXPECT_EQ(d._ball->_assistChance_CpuTeam, assists.cpu);
      EXPECT_EQ(d._aiUpdateRangeGood, skill.good);
      EXPECT_EQ(d._aiUpdateRangeStandard, skill.standard);
      const int userLevel = d._userCar->currentLevel();
      for (const vb::Ref<Tovi::Car>& car : d._cpuTeamCars) {
        EXPECT_EQ(car->_driverKind, opponents);
        if (smart) EXPECT_EQ(car->_smartDriver.skill.reaction, row.smart.reaction);
        // The spread counts the user's own level as its first step. At user level 3 a spread of 1
        // allows opponents up to 3, a spread of 2 up to 4.
        EXPECT_LE(car->currentLevel(), userLevel + row.opponentLevelSpread - 1);
      }
      for (const vb::Ref<Tovi::Car>& car : d._userTeamCars)
        EXPECT_EQ(car->_driverKind, Tovi::eDriverKind::Classic) << "the setting";
    }
  }
  EXPECT_TRUE(table[0].assistsAgainstSmart && !table[1].assistsAgainstSmart && table[6].assistsAgainstSmart)
      << "the rows above cover a league with Smart assists and one without";
  EXPECT_TRUE(!table[1].championshipSkill && table[6].championshipSkill &&
              table[6].championshipSkill->good != table[6].skill.good)
      << "and a league with a championship skill of its own and one without";
}

} // namespace
