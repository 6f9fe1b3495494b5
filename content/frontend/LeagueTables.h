#pragma once

#include <string>
#include <vector>

namespace Tovi {
class Car;
struct LeagueDifficulty;
class Tournament;
} // namespace Tovi
namespace vb {
template <class T>
class Ref;
}

/// The leagues as content: games per league, the cars each league fields and gives as prizes (by car name),
/// how hard each league plays, the prize-coin ranges and the bar's width.
namespace LeagueTables {

/// Car names of one pool.
using Pool = std::vector<std::string>;

/// Games per league, league 0 first (it always has one game).
const std::vector<int>& GamesPerLevel();
/// Per league, the cars its matches may field.
const std::vector<Pool>& CarsByLevel();
/// Per league, the cars its championship (and, from the last pool, the daily gift) may give.
const std::vector<Pool>& RewardCarsByLevel();

/// Per league, how hard its matches play: the drivers' think intervals, the ball's assist chances and
/// the opponents' level spread.
const std::vector<Tovi::LeagueDifficulty>& DifficultyByLevel();

/// Sets the tables on a ladder; `cars` are the scene's cars, matched by their settings' name. A name with
/// no car is logged and skipped; a pool left with fewer than four cars is filled from `cars`.
void Apply(Tovi::Tournament& ladder, const std::vector<vb::Ref<Tovi::Car>>& cars);

} // namespace LeagueTables
