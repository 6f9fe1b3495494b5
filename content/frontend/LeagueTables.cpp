#include "content/frontend/LeagueTables.h"

#include "engine/core/Log.h"
#include "game/cars/Car.h"
#include "game/tournament/LeagueDifficulty.h"
#include "game/tournament/Tournament.h"

#include <algorithm>

namespace LeagueTables {
namespace {

// Fewer cars than this and a match could not draw three distinct opponents and teammates.
constexpr size_t MIN_POOL = 4;

Tovi::CarList Resolve(const Pool& names, const std::vector<vb::Ref<Tovi::Car>>& cars) {
  Tovi::CarList list;
  auto has = [&list](const Tovi::Car* car) {
    return std::any_of(list._cars.begin(), list._cars.end(), [car](const vb::Ref<Tovi::Car>& c) { return c.get() == car; });
  };
  for (const std::string& name : names) {
    auto found =
        std::find_if(cars.begin(), cars.end(), [&name](const vb::Ref<Tovi::Car>& c) { return c && c->_settings.name == name; });
    if (found == cars.end())
      vb::Log::Warning("LeagueTables", "no car named " + name + " for a league pool");
    else if (!has(found->get()))
      list._cars.push_back(*found);
  }
  for (const vb::Ref<Tovi::Car>& car : cars)
    if (list._cars.size() < MIN_POOL && car && !has(car.get())) list._cars.push_back(car);
  return list;
}

std::vector<Tovi::CarList> ResolveAll(const std::vector<Pool>& pools, const std::vector<vb::Ref<Tovi::Car>>& cars) {
  std::vector<Tovi::CarList> lists;
  for (const Pool& pool : pools) lists.push_back(Resolve(pool, cars));
  return lists;
}

} // namespace

// Leagues grow by one game each up to five, then hold there a league before the last step to six: a loss
// costs a step, and in simulated runs the top leagues are won about four times in ten, so longer rows
// would turn them into a grind.
const std::vector<int>& GamesPerLevel() {
  static const std::vector<int> games{1, 2, 3, 4, 5, 5, 6};
  return games;
}

// The cars by strength at equal level, weakest first: Brick, Titan, Scout, Bolt, Viper, Thunder, Comet, Phantom
// (the sum of their handling, speed and boost ranges). A match draws the teammate from the pool too, so a
// stronger pool favours the computer side two cars to one: the pools climb that order a step per league,
// and the last one, which serves every higher league, holds the four strongest.
const std::vector<Pool>& CarsByLevel() {
  static const std::vector<Pool> pools{
      {"CAR_BRICK", "CAR_TITAN", "CAR_SCOUT", "CAR_BOLT"},
      {"CAR_BRICK", "CAR_TITAN", "CAR_SCOUT", "CAR_BOLT", "CAR_VIPER"},
      {"CAR_TITAN", "CAR_SCOUT", "CAR_BOLT", "CAR_VIPER", "CAR_THUNDER"},
      {"CAR_SCOUT", "CAR_BOLT", "CAR_VIPER", "CAR_THUNDER", "CAR_COMET"},
      {"CAR_BOLT", "CAR_VIPER", "CAR_THUNDER", "CAR_COMET", "CAR_PHANTOM"},
      {"CAR_TITAN", "CAR_VIPER", "CAR_THUNDER", "CAR_COMET", "CAR_PHANTOM"},
      {"CAR_VIPER", "CAR_THUNDER", "CAR_COMET", "CAR_PHANTOM"},
  };
  return pools;
}

// The first pool is also the first car's: one of each kind (nimble, quick, boosting, heavy). Prizes then
// follow the leagues up to the strongest cars; the last pool, which the daily gift draws from, holds every car.
const std::vector<Pool>& RewardCarsByLevel() {
  static const std::vector<Pool> pools{
      {"CAR_SCOUT", "CAR_BOLT", "CAR_COMET", "CAR_BRICK"},
      {"CAR_SCOUT", "CAR_BOLT", "CAR_VIPER", "CAR_BRICK"},
      {"CAR_BOLT", "CAR_VIPER", "CAR_THUNDER", "CAR_TITAN"},
      {"CAR_VIPER", "CAR_THUNDER", "CAR_TITAN", "CAR_COMET"},
      {"CAR_THUNDER", "CAR_TITAN", "CAR_COMET", "CAR_PHANTOM"},
      {"CAR_TITAN", "CAR_COMET", "CAR_PHANTOM", "CAR_THUNDER"},
      {"CAR_SCOUT", "CAR_BOLT", "CAR_COMET", "CAR_VIPER", "CAR_THUNDER", "CAR_TITAN", "CAR_PHANTOM", "CAR_BRICK"},
  };
  return pools;
}

// Chosen with scripts/balance against a stand-in player (the stick at where the ball was a quarter
// second ago) and one who touches nothing: the first league is won nine times in ten and the player's
// own releases get the most help there; then the player's help shrinks and the opponents' grows, the
// teammate carries less of an idle player, and the opponents' drivers think faster and field higher levels.
// Against Smart opponents every league but the second has assists of their own: the player's every
// release is helped, which a player who is often on the ball gains most from, while the Smart opponents
// tighten a step at a time from the third league to the last (which plans in under a third of a second
// and misses by under two units).
const std::vector<Tovi::LeagueDifficulty>& DifficultyByLevel() {
  using Skill = Tovi::CpuDriver::SkillRanges;
  const Skill classic;
  // Good drivers a step slower: championship games, fielded mostly by them, stay within reach.
  const Skill steady{{0.3f, 1}, {0.1f, 0.35f}, {0.03f, 0.15f}};
  // A championship game, fielded mostly by good drivers, plays 5 to 15 points below the league's other
  // games: its good drivers a little slower than those of the other games.
  const Skill championship{steady.bad, steady.standard, {0.05f, 0.2f}};
  const Skill lastChampionship{steady.bad, steady.standard, {0.06f, 0.24f}};
  // Smart opponents: seconds between plans, the most an aim point misses by, and how long they head
  // straight before a burst (times the tuning's straight time).
  using Smart = Tovi::SmartDriver::Skill;
  using Assists = Tovi::LeagueDifficulty::Assists;
  static const std::vector<Tovi::LeagueDifficulty> table{
      // skill, assist: player, teammate, opponents; opponents' level spread; Smart opponents, their assists;
      // the championship game's skill
      {classic, 0.9f, 0.35f, 0.35f, 1, Smart{0.9f, 9, 8}, Assists{1, 0.35f, 0.35f}, {}},
      {classic, 1, 0.1f, 0.4f, 1, Smart{0.6f, 4, 3}, {}, {}},
      {steady, 1, 0.05f, 0.45f, 1, Smart{0.33f, 2.4f, 1.6f}, Assists{1, 0.1f, 0.45f}, championship},
      {steady, 0.95f, 0.1f, 0.45f, 2, Smart{0.33f, 2.4f, 1.6f}, Assists{1, 0.12f, 0.4f}, {}},
      {steady, 0.85f, 0.15f, 0.45f, 2, Smart{0.3f, 2.2f, 1.4f}, Assists{1, 0.15f, 0.45f}, championship},
      {steady, 0.8f, 0.15f, 0.45f, 2, Smart{0.3f, 2.2f, 1.4f}, Assists{1, 0.15f, 0.45f}, {}},
      {steady, 0.8f, 0.15f, 0.45f, 3, Smart{0.28f, 1.6f, 1.3f}, Assists{1, 0.15f, 0.3f}, lastChampionship},
  };
  return table;
}

void Apply(Tovi::Tournament& ladder, const std::vector<vb::Ref<Tovi::Car>>& cars) {
  ladder._gamesPerLevel = GamesPerLevel();
  ladder._carsByLevel = ResolveAll(CarsByLevel(), cars);
  ladder._rewardCarsByLevel = ResolveAll(RewardCarsByLevel(), cars);
  ladder._difficultyByLevel = DifficultyByLevel();
}

} // namespace LeagueTables
