// Kills a process that buys car levels again and again, and checks that the store always holds whole
// purchases: never the coins or cards of a level taken without the level, never a level without its price.
#include "engine/services/PreferenceStore.h"
#include "tests/engine/services/KillLoop.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Tovi {
namespace {

constexpr int KILL_RUNS = 30;
constexpr int MAX_KILL_DELAY_US = 20000;

TEST(UpgradeKillTest, EveryPurchaseIsKeptWholeOrNotAtAll) {
  vb::test::TempFolder folder;
  const std::string path = folder.File("prefs.db");
  int previous = -1;
  vb::test::KillLoop(
      VB_UPGRADE_WRITER, path, 20261225, KILL_RUNS, 4, MAX_KILL_DELAY_US, [&](vb::PreferenceStore& store, int reported) {
        const int level = store.GetInt("CAR_BOLT_LVL", -1);
        ASSERT_TRUE(level == reported || level == reported + 1) << "level " << level << ", reported " << reported;
        EXPECT_EQ(store.GetInt("USR_COINS"), 1'000'000'000 - 7 * level) << "coins taken without the level, or the other way";
        EXPECT_EQ(store.GetInt("CAR_BOLT_NUM"), 100'000'000 - 3 * level) << "cards taken without the level, or the other way";
        EXPECT_GT(level, previous);
        previous = level;
      });
  std::printf("kill runs %d: %d levels bought in all\n", KILL_RUNS, previous);
}

} // namespace
} // namespace Tovi
