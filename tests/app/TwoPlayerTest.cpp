#include "tests/app/MatchWorld.h"

#include "engine/ui/Label.h"
#include "game/cars/Car.h"
#include "game/match/NameOverlay.h"
#include "game/text/LocalizationUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vb::test::MatchWorld;

TEST(TwoPlayers, EachModeSeatsTheSecondPlayerInItsTeamAndTheComputerDrivesTheRest) {
  struct Row {
    Tovi::ePlayMode mode;
    int secondPlayer;      ///< index of the second player's car, -1 for none
    bool sameTeamAsPlayer; ///< the second player plays beside the first
  };
  const Row rows[] = {
      {Tovi::ePlayMode::Single, -1, false},
      {Tovi::ePlayMode::Together, 1, true},
      {Tovi::ePlayMode::Versus, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    MatchWorld run(8);
    ASSERT_TRUE(run.RunUntilMenu());
    Tovi::Gameplay_Driving& d = *run.director();
    d._playMode = row.mode;
    d._autoPilot = true;
    d._userAutoDriver = Tovi::eDriverKind::Smart;
    ASSERT_TRUE(run.PlayUntilKickOff());
    ASSERT_EQ(d._cars.size(), 4u);
    std::vector<bool> players;
    for (const vb::Ref<Tovi::Car>& car : d._cars) players.push_back(d.isPlayerCar(*car));
    for (size_t i = 0; i < d._cars.size(); ++i) {
      const Tovi::Car& car = *d._cars[i];
      const bool player = i == 0 || static_cast<int>(i) == row.secondPlayer;
      EXPECT_EQ(players[i], player) << "car " << i;
      EXPECT_EQ(car._isHuman, player) << "car " << i;
      EXPECT_EQ(car._driverKind == Tovi::eDriverKind::Smart, player) << "car " << i << ": the player model drives players' cars";
    }
    EXPECT_EQ(d._secondPlayerCar.get(), row.secondPlayer < 0 ? nullptr : d._cars[static_cast<size_t>(row.secondPlayer)].get());
    if (row.secondPlayer >= 0) {
      const Tovi::Car& second = *d._secondPlayerCar;
      EXPECT_EQ(second.attackDir() == d._userCar->attackDir(), row.sameTeamAsPlayer);
      EXPECT_EQ(d._nameOverlays[static_cast<size_t>(row.secondPlayer)]->text()->text().rfind(
                    Tovi::LocalizationUtil::GetString("PLAYER_TWO"), 0),
                0u);
    }
    ASSERT_TRUE(run.RunUntilHandOver(400)) << "the match ends with a result";
  }
}

} // namespace
