#include "tests/app/MatchWorld.h"

#include "content/frontend/LeagueTables.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/tournament/Tournament.h"

#include <gtest/gtest.h>

namespace {

TEST(LeagueDifficultyMatch, EachMatchIsSetUpWithItsLeaguesRow) {
  const std::vector<Tovi::LeagueDifficulty>& table = LeagueTables::DifficultyByLevel();
  for (const int league : {0, 3, 6}) {
    SCOPED_TRACE("league " + std::to_string(league + 1));
    vb::test::MatchWorld run(40 + static_cast<uint32_t>(league));
    ASSERT_TRUE(run.RunUntilMenu());
    Tovi::Gameplay_Driving& d = *run.director();
    run.ui()->_tournament->PlaceAt(league, 0);
    d._opponentDriverChoice = Tovi::eDriverKind::Smart;
    ASSERT_TRUE(run.PlayUntilKickOff());
    const Tovi::LeagueDifficulty& row = table[static_cast<size_t>(league)];
    EXPECT_EQ(d._ball->_assistChance_User, row.assistUser);
    EXPECT_EQ(d._ball->_assistChance_Teammate, row.assistTeammate);
    EXPECT_EQ(d._ball->_assistChance_CpuTeam, row.assistCpu);
    EXPECT_EQ(d._aiUpdateRangeGood, row.skill.good);
    EXPECT_EQ(d._aiUpdateRangeStandard, row.skill.standard);
    const int userLevel = d._userCar->currentLevel();
    for (const vb::Ref<Tovi::Car>& car : d._cpuTeamCars) {
      EXPECT_EQ(car->_driverKind, Tovi::eDriverKind::Smart);
      EXPECT_EQ(car->_smartDriver.skill.reaction, row.smart.reaction);
      EXPECT_LE(car->currentLevel(), userLevel + row.opponentLevelSpread - 1);
    }
    for (const vb::Ref<Tovi::Car>& car : d._userTeamCars)
      EXPECT_EQ(car->_driverKind, Tovi::eDriverKind::Classic) << "the setting";
  }
}

} // namespace
