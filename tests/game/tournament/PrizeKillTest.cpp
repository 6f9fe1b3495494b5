// Kills a process that wins championships and opens their prizes, again and again, and checks that the
// store always holds whole groups of writes: never the cards of a prize without its coins and league,
// never a won championship without its pending prize.
#include "engine/services/PreferenceStore.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/engine/services/WriterProcess.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace Tovi {
namespace {

constexpr int KILL_RUNS = 40;
constexpr int MAX_KILL_DELAY_US = 30000;

TEST(PrizeKillTest, EveryPrizeIsKeptWholeOrNotAtAll) {
  vb::test::TempFolder folder;
  const std::string path = folder.File("prefs.db");
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> progress(1, 3);
  std::uniform_int_distribution<int> delayUs(0, MAX_KILL_DELAY_US);
  int pendingAtKill = 0;
  int previous = -1;

  for (int run = 0; run < KILL_RUNS; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::optional<int> killedAt = vb::test::RunAndKill(VB_PRIZE_WRITER, path, progress(random), delayUs(random));
    ASSERT_TRUE(killedAt) << "the writer stopped reporting or ended on its own";
    const int reported = *killedAt;

    vb::PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    const int league = store.GetInt("USR_LVL");
    ASSERT_TRUE(league == reported || league == reported + 1) << "league " << league << ", reported " << reported;
    EXPECT_EQ(store.GetInt("CAR_SCOUT_NUM"), 2 * league) << "cards of a prize without its league";
    EXPECT_EQ(store.GetInt("USR_COINS"), 5 * league) << "coins of a prize without its league";
    EXPECT_EQ(store.GetInt("CAR_SCOUT_LVL", -1), league > 0 ? 0 : -1) << "the first card unlocks the car";
    const bool pending = store.HasKey("PENDING_PRIZE");
    EXPECT_EQ(pending, store.GetInt("GAME_ID") == 1) << "a won championship and its prize are stored together";
    EXPECT_GT(league, previous);
    previous = league;
    pendingAtKill += pending;
  }
  std::printf("kill runs %d: %d left a prize pending, %d prizes applied in all\n", KILL_RUNS, pendingAtKill, previous);
}

} // namespace
} // namespace Tovi
