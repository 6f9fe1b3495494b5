// Wins championships and opens their prizes through the real ladder, again and again, printing each
// league reached once its prize is saved; the kill test kills it at random moments and checks that every
// group of writes (the step onto the prize; the prize's cards, coins and league) was kept whole.
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/services/Prefs.h"
#include "game/cars/Car.h"
#include "game/tournament/Tournament.h"
#include "tests/engine/services/WriterStart.h"

#include <cstdio>

int main(int argc, char** argv) {
  vb::PreferenceStore store;
  if (const int failed = vb::test::StartWriter(argc, argv, store)) return failed;
  vb::Prefs::Install(&store);
  vb::World world;
  vb::Entity& holder = vb::Entity::Create("CAR_SCOUT");
  holder.SetActive(false);
  Tovi::Car& car = holder.AddComponent<Tovi::Car>();
  car._settings.name = "CAR_SCOUT";
  car._settings._upgradeCosts = {Tovi::UpgradeCost(2, 5, 1, 1)}; // every prize: 2 cards, 5 coins
  Tovi::Tournament& ladder = vb::Entity::Create("Ladder").AddComponent<Tovi::Tournament>();
  ladder._gamesPerLevel = {1};
  ladder._carsByLevel = ladder._rewardCarsByLevel = {Tovi::CarList{{car}}};
  ladder._coinRangesByLevel = {{5, 6}};
  for (;;) {
    ladder.Setup();
    ladder.OnWin(); // the championship of a one-game league: the step onto the prize and the prize itself
    for (int frame = 0; frame < 40; ++frame) world.RunFrame(1.0 / 60);
    Tovi::Prize prize;
    if (!ladder.GetPendingPrize(prize)) return 1;
    ladder.ApplyPrize(prize, 1);
    std::printf("%d\n", ladder.currentLevel());
    std::fflush(stdout);
  }
}
