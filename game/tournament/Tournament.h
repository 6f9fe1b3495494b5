#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2Int.h"
#include "game/cars/CarList.h"
#include "game/tournament/LeagueDifficulty.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Arena;
class GameMarker;
enum class AdResult : int32_t;
namespace vb {
class Entity;
class Label;
class RectTransform;
class Slider;
} // namespace vb

namespace Tovi {

/// A list of cars, as a CarList holds them.
using CarRefs = std::vector<vb::Ref<Car>>;

/// A prize shown by the reward screen and not yet applied: cards of one car and coins, and the league
/// the player is in once it is opened (the current one for a daily gift).
struct Prize {
  vb::Ref<Car> rewardCar; ///< the car whose cards are given
  int numCars = 0;        ///< cards
  int numCoins = 0;       ///< coins
  int nextLevel = 0;      ///< league after opening
  bool isGift = false;    ///< a daily gift rather than a championship prize
};

/// The player's progression: a ladder of leagues with a row of games each, shown as a bar of markers on the
/// main menu; also the coin balance, the per-league car pools and coin ranges, and the prize waiting to be
/// opened. One per game scene, reached through the front end's `_tournament`. Main thread only.
class Tournament : public vb::Component {
public:
  /// Preference key of the current league.
  static constexpr std::string_view USER_LEVEL = "USR_LVL";
  /// Preference key of the next game of the league.
  static constexpr std::string_view CURRENT_GAME_ID = "GAME_ID";
  /// Preference key of the coin balance.
  static constexpr std::string_view USER_COINS = "USR_COINS";
  /// Preference key of the prize shown and not yet applied (absent when none).
  static constexpr std::string_view PENDING_PRIZE = "PENDING_PRIZE";
  /// The highest league a store may hold (10000 on screen): far past any played ladder, and its title
  /// and the next league's index stay in range.
  static constexpr int MAX_LEVEL = 9999;

  std::vector<vb::Ref<GameMarker>> _gameMarkers;  ///< every marker of the bar, left to right (content)
  vb::Ref<vb::Slider> _progressBar;               ///< the bar between the markers (content)
  std::vector<int> _gamesPerLevel{1, 2, 3, 4, 5}; ///< games per league (entry 0 unused: league 0 has one game)
  float _meterSize = 300;                         ///< width of the bar in interface units
  vb::Ref<vb::Entity> _playButton;                ///< the main menu's play button (content)
  vb::Ref<vb::Entity> _rematchButton;             ///< shown beside play after a loss when an advert is ready
  vb::Ref<vb::Entity> _background;                ///< backdrop of the bar; hidden for a one-game league
  vb::Ref<vb::Label> _levelText;                  ///< the league title
  std::vector<vb::Ref<vb::Label>> _coinsTexts;    ///< every label showing the coin balance
  vb::Ref<Arena> _arena;                          ///< the arena dressed by the number of matches played
  std::vector<vb::Vec2Int> _coinRangesByLevel{{1, 5},    {5, 10},   {10, 20},  {10, 40},  {20, 50},
                                              {50, 100}, {50, 200}, {10, 500}, {10, 1000}}; ///< prize coins per league
  std::vector<CarList> _carsByLevel;                   ///< per league, the cars its matches may field (content)
  std::vector<CarList> _rewardCarsByLevel;             ///< per league, the cars that may be given as prizes (content)
  std::vector<LeagueDifficulty> _difficultyByLevel;    ///< per league, how hard its matches play (content)
  vb::AudioClipPtr _expandSfx;                         ///< the next marker opens after a win
  vb::AudioClipPtr _closeSfx;                          ///< a marker closes after a loss
  int _currentLevel = 0;                               ///< mirror of "USR_LVL"
  int _currentGame = 0;                                ///< mirror of "GAME_ID"
  int _prevGame = 0;                                   ///< game index at the last Setup
  int _shownGame = 0;                                  ///< the game the ladder shows before its next sequence
  bool _championshipOwed = false;                      ///< a stored championship win still without its prize
  bool _resultStored = false;                          ///< RecordWin or RecordLoss ran for the next sequence
  int _numGames = 1;                                   ///< games in the current league
  int _numUserCoins = 0;                               ///< mirror of "USR_COINS"
  std::vector<vb::Ref<GameMarker>> _activeGameMarkers; ///< the first `_numGames` markers, rebuilt by Setup
  bool _isBusy = false;                                ///< a win or loss sequence runs

  /// The current league, counted from 0.
  int currentLevel() const { return _currentLevel; }
  /// Sets and stores the league (logged).
  void SetCurrentLevel(int level);
  /// The next game of the league, counted from 0.
  int currentGame() const { return _currentGame; }
  /// Sets and stores the game index.
  void SetCurrentGame(int game);
  /// The coin balance.
  int numUserCoins() const { return _numUserCoins; }
  /// Sets and stores the balance and refreshes every coin label.
  void SetNumUserCoins(int coins);
  /// True while a win or loss sequence runs (car browsing and play are kept out).
  bool isBusy() const { return _isBusy; }
  /// True while the league's championship game is the one to play (or has just been won).
  bool isChampionshipGame() const;

  /// Rebuilds the ladder from storage and redraws the bar, the title, the coin labels and the arena.
  void Setup();
  /// Puts the ladder at a league and game (stored in one save) and redraws it (unattended runs that hold a
  /// league).
  void PlaceAt(int level, int game);
  /// Games in a league (league 0 always has one).
  int GetNumGamesForLeve(int level) const;
  /// The cars a league's matches may field; valid until the tables change.
  const CarRefs& GetAvailableCars(int level) const;
  /// How hard league `level` plays (the last entry serves every higher league); null without a table.
  const LeagueDifficulty* GetDifficulty(int level) const;
  /// The prize cars of a league (the last pool for higher leagues); valid until the tables change.
  const CarRefs& GetRewardCars(int level) const;
  /// The prize-coin range of a league (the last range for higher leagues).
  vb::Vec2Int GetCoinRange(int level) const;

  /// Stores a won game: one step on (past the last game: the championship, its prize drawn by the sequence).
  void RecordWin();
  /// Stores a lost game: one step back.
  void RecordLoss();
  /// Starts the win sequence, storing the win first unless RecordWin already did.
  void OnWin();
  /// Starts the loss sequence, storing the loss first unless RecordLoss already did.
  void OnLoss();
  /// Shows the stored win: the marker won, the bar moved on, or the championship prize opened.
  vb::Sequence DoWinSequence();
  /// Shows the stored loss: the bar moved back, then play or the rematch offer.
  vb::Sequence DoLossSequence();
  /// Bound to the rematch button: shows a rewarded advert.
  void OnRematchPressed();
  /// Gives back the lost step when the advert was watched to the end.
  void HandleRematchShowResult(AdResult result);
  /// Dresses the arena for the number of matches played.
  void SetupArenaAgain();

  /// The championship prize of the current league: a car of the next league's prize pool, its cards and coins.
  Prize MakeChampionshipPrize() const;
  /// A prize of `car`'s cards at its current upgrade step and coins from `coinRange`; `exact` (the first
  /// league) gives the step's cards and gold instead of the draws.
  static Prize DrawPrize(Car& car, vb::Vec2Int coinRange, bool exact);
  /// A car of the pool, chosen uniformly; null for an empty pool.
  static Car* PickCar(const CarRefs& pool);

  /// Keeps the prize in the store (in the same save as the writes of an open Prefs::Batch) and opens the
  /// reward screen on it. The ladder's championship and the daily gift call this.
  void OfferPrize(const Prize& prize);
  /// Stores the prize as pending ("PENDING_PRIZE"); it stays until ApplyPrize.
  void StorePendingPrize(const Prize& prize);
  /// The pending prize, if one is stored and is one this ladder could have given now: a prize car, cards and
  /// coins within what its content gives, a championship's next league one above the current (a gift's the
  /// current). Any other record is logged and cleared, never given.
  bool GetPendingPrize(Prize& prize);
  /// The most cards one prize of the car can hold (the largest draw of any of its upgrade steps).
  static int64_t MostPrizeCards(const Car& car);
  /// The most coins one prize of the car can hold (the largest coin range, or the car's largest price).
  int64_t MostPrizeCoins(const Car& car) const;
  /// Applies `mult` times the prize in one save of the store: the cards, the coins, the move to
  /// `nextLevel` at game 0 (none for a gift) and the end of the pending prize. The reward screen calls this
  /// when the prize is opened.
  void ApplyPrize(const Prize& prize, int mult);
  /// Grants cards of `car` (may be null) and coins in one save (also the double-it advert after an open).
  void GrantExtra(Car* car, int64_t numCars, int64_t numCoins);
  /// Opens the reward screen again on a prize an earlier run left pending; false when there is none.
  /// Runs by itself on the first frame of the scene.
  bool ResumePendingPrize();

protected:
  void Start() override;

private:
  void LayOutMarkers(vb::Slider* bar, vb::RectTransform* barRect);
  GameMarker* ActiveMarker(int game) const;
  void OfferChampionshipPrize();
  void ShowPrize(const Prize& prize);
  vb::Sequence AnimateProgress();
  Car* FindRewardCar(std::string_view name) const;
  std::string ReadPrize(const nlohmann::json& record, Prize& prize) const;
};

} // namespace Tovi
