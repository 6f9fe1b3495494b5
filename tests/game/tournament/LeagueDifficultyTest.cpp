#include "game/tournament/LeagueDifficulty.h"
#include "content/frontend/LeagueTables.h"
#include "game/tournament/Tournament.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tovi {
namespace {

TEST(LeagueDifficulty, EachLeagueReadsItsRowAndTheLastRowServesEveryHigherLeague) {
  Tournament ladder;
  EXPECT_EQ(ladder.GetDifficulty(2), nullptr) << "without a table the director keeps its own values";
  for (int spread = 1; spread <= 3; ++spread) {
    LeagueDifficulty row;
    row.opponentLevelSpread = spread;
    ladder._difficultyByLevel.push_back(row);
  }
  const std::pair<int, int> rows[] = {{-3, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 3}, {Tournament::MAX_LEVEL, 3}};
  for (const auto& [league, spread] : rows) {
    const LeagueDifficulty* difficulty = ladder.GetDifficulty(league);
    ASSERT_NE(difficulty, nullptr);
    EXPECT_EQ(difficulty->opponentLevelSpread, spread) << "league " << league;
  }
}

// The shipped table only ever gets harder from the second league on: less help for the player's
// releases, as much or more for the opponents', opponents at least as far above the player, and Smart
// opponents that plan at least as often, miss no more and burst no later.
TEST(LeagueDifficulty, TheShippedTableNeverGetsEasierFromTheSecondLeagueOn) {
  const std::vector<LeagueDifficulty>& table = LeagueTables::DifficultyByLevel();
  ASSERT_GE(table.size(), LeagueTables::CarsByLevel().size()) << "a row for every league with a pool";
  for (size_t i = 2; i < table.size(); ++i) {
    const LeagueDifficulty& before = table[i - 1];
    const LeagueDifficulty& now = table[i];
    SCOPED_TRACE("league " + std::to_string(i + 1));
    EXPECT_LE(now.assistUser, before.assistUser);
    EXPECT_GE(now.assistCpu, before.assistCpu);
    EXPECT_GE(now.opponentLevelSpread, before.opponentLevelSpread);
    EXPECT_LE(now.smart.reaction, before.smart.reaction);
    EXPECT_LE(now.smart.aimError, before.smart.aimError);
    EXPECT_LE(now.smart.burstDelay, before.smart.burstDelay);
  }
  for (const LeagueDifficulty& row : table) {
    const LeagueDifficulty::Assists smart = row.assistsAgainstSmart.value_or(LeagueDifficulty::Assists{});
    for (const float chance : {row.assistUser, row.assistTeammate, row.assistCpu, smart.user, smart.teammate, smart.cpu}) {
      EXPECT_GE(chance, 0);
      EXPECT_LE(chance, 1);
    }
    EXPECT_GE(row.opponentLevelSpread, 1);
    EXPECT_GT(row.smart.reaction, 0);
  }
}

} // namespace
} // namespace Tovi
