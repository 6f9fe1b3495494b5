// Kills a process that wins championships and opens their prizes, again and again, and checks that the
// store always holds whole groups of writes: never the cards of a prize without its coins and league,
// never a pending prize without its won championship (a championship stored before its prize was drawn
// gets it at the next start).
#include "engine/services/PreferenceStore.h"
#include "tests/engine/services/KillLoop.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Tovi {
namespace {

constexpr int KILL_RUNS = 40;
constexpr int MAX_KILL_DELAY_US = 30000;

TEST(PrizeKillTest, EveryPrizeIsKeptWholeOrNotAtAll) {
  vb::test::TempFolder folder;
  const std::string path = folder.File("prefs.db");
  int pendingAtKill = 0;
  int previous = -1;
  vb::test::KillLoop(
      VB_PRIZE_WRITER, path, 20261225, KILL_RUNS, 3, MAX_KILL_DELAY_US, [&](vb::PreferenceStore& store, int reported) {
        const int league = store.GetInt("USR_LVL");
        ASSERT_TRUE(league == reported || league == reported + 1) << "league " << league << ", reported " << reported;
        EXPECT_EQ(store.GetInt("CAR_SCOUT_NUM"), 2 * league) << "cards of a prize without its league";
        EXPECT_EQ(store.GetInt("USR_COINS"), 5 * league) << "coins of a prize without its league";
        EXPECT_EQ(store.GetInt("CAR_SCOUT_LVL", -1), league > 0 ? 0 : -1) << "the first card unlocks the car";
        const bool pending = store.HasKey("PENDING_PRIZE");
        if (pending) EXPECT_EQ(store.GetInt("GAME_ID"), 1) << "a pending prize stands on its won championship";
        EXPECT_GT(league, previous);
        previous = league;
        pendingAtKill += pending;
      });
  std::printf("kill runs %d: %d left a prize pending, %d prizes applied in all\n", KILL_RUNS, pendingAtKill, previous);
}

} // namespace
} // namespace Tovi
