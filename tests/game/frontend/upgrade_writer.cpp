// Buys level after level of one car through the real car-select screen, printing each level once its
// price is saved; the kill test kills it at random moments and checks that every purchase (coins, cards
// and level) was kept whole.
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/services/FileLocations.h"
#include "engine/services/Prefs.h"
#include "game/cars/Car.h"
#include "game/frontend/SelectCar.h"
#include "game/frontend/UI.h"
#include "game/tournament/Tournament.h"
#include "tests/engine/services/WriterStart.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
  vb::PreferenceStore store;
  if (const int failed = vb::test::StartWriter(argc, argv, store)) return failed;
  vb::FileLocations::SetUserDir(std::filesystem::path(argv[1]).parent_path().string());
  vb::Prefs::Install(&store);
  if (!vb::Prefs::HasKey("USR_COINS")) {
    vb::Prefs::SetInt("USR_COINS", 1'000'000'000);
    vb::Prefs::SetInt("CAR_BOLT_NUM", 100'000'000);
    vb::Prefs::SetInt("CAR_BOLT_LVL", 0);
    vb::Prefs::Save();
  }
  Tovi::UI::seedFromClock = false;
  vb::World world;
  vb::Entity& holder = vb::Entity::Create("CAR_BOLT");
  holder.SetActive(false);
  Tovi::Car& car = holder.AddComponent<Tovi::Car>();
  car._settings.name = "CAR_BOLT";
  car._settings.maxLevel = 1'000'000;
  car._settings._upgradeCosts = {Tovi::UpgradeCost(3, 7, 1, 1)}; // every level: 3 cards, 7 coins
  Tovi::UI& ui = vb::Entity::Create("UI").AddComponent<Tovi::UI>();
  ui._tournament = vb::Entity::Create("Ladder").AddComponent<Tovi::Tournament>();
  ui._tournament->Setup();
  ui._selectCar = vb::Entity::Create("Select Car").AddComponent<Tovi::SelectCar>();
  for (;;) {
    ui._selectCar->ShowForCar(car);
    ui._selectCar->OnUpgradePressed();
    while (ui._selectCar->isUpgrading()) world.RunFrame(1.0 / 30);
    std::printf("%d\n", car.userLevel());
    std::fflush(stdout);
  }
}
