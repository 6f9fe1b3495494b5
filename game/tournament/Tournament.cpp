#include "game/tournament/Tournament.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
#include "engine/services/SafeJson.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/frontend/UI.h"
#include "game/match/Arena.h"
#include "game/shell/DebugLog.h"
#include "game/shell/EntityExtension.h"
#include "game/shell/Game.h"
#include "game/shell/MathUtil.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/GameMarker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovi {
namespace {

constexpr double MARKER_PAUSE_SECS = 0.4;
constexpr float BAR_ANIMATION_SECS = 0.4f;
constexpr double FIRST_GAME_LOSS_PAUSE_SECS = 0.8;
constexpr double ARENA_AGAIN_SECS = 0.1;

// The entry of a per-league table, the last one for leagues beyond its end. The content fills every
// table; an empty one (a ladder without content) reads as an empty entry.
template <class T>
const T& ForLeague(const std::vector<T>& table, int level) {
  static const T none{};
  if (table.empty()) return none;
  return table[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
}

constexpr int MAX_COUNT = std::numeric_limits<int>::max();

int StoredLevel() { return vb::Prefs::GetIntInRange(Tournament::USER_LEVEL, 0, 0, Tournament::MAX_LEVEL); }

void PlaySfx(const vb::AudioClipPtr& clip) {
  if (SoundManager* sound = Game::sound()) sound->PlayOneShot(clip, 1);
}

int MatchesPlayed() {
  UI* ui = Game::ui();
  return ui ? MathUtil::AddToCount(ui->numWins(), ui->numLosses()) : 0;
}

} // namespace

void Tournament::SetCurrentLevel(int level) {
  DebugLog::Message("Saving _currentLevel: " + std::to_string(level));
  _currentLevel = level;
  vb::Prefs::SetInt(USER_LEVEL, level);
  vb::Prefs::Save();
}

void Tournament::SetCurrentGame(int game) {
  _currentGame = game;
  vb::Prefs::SetInt(CURRENT_GAME_ID, game);
  vb::Prefs::Save();
}

void Tournament::SetNumUserCoins(int coins) {
  _numUserCoins = coins;
  vb::Prefs::SetInt(USER_COINS, coins);
  vb::Prefs::Save();
  const std::string text = std::to_string(coins);
  for (const vb::Ref<vb::Label>& label : _coinsTexts)
    if (vb::Label* l = label.get()) l->SetText(text);
}

// The championship game itself counts, so the computer team plays it harder.
bool Tournament::isChampionshipGame() const { return _currentGame >= _numGames - 1; }

void Tournament::Setup() {
  EntityExtension::SetShown(_rematchButton, false);
  EntityExtension::SetShown(_playButton, true);
  SetNumUserCoins(vb::Prefs::GetIntInRange(USER_COINS, 0, 0, MAX_COUNT));
  _currentLevel = StoredLevel();
  _numGames = GetNumGamesForLeve(_currentLevel);
  // The game count itself is the moment between a won championship and its opened prize.
  _currentGame = vb::Prefs::GetIntInRange(CURRENT_GAME_ID, 0, 0, _numGames);
  if (_currentGame >= _numGames) {
    // A championship won by a run that ended before its prize was drawn is still owed.
    _championshipOwed = !vb::Prefs::HasKey(PENDING_PRIZE);
    SetCurrentGame(0);
  }
  _prevGame = _currentGame;
  _shownGame = _currentGame;
  vb::Slider* bar = _progressBar.get();
  vb::RectTransform* barRect = bar ? bar->entity().GetComponent<vb::RectTransform>() : nullptr;
  if (_numGames >= 2) {
    if (bar) bar->SetValue(static_cast<float>(_currentGame) / static_cast<float>(_numGames - 1));
    EntityExtension::SetShown(_background, true);
    if (barRect) barRect->SetSizeWithCurrentAnchors(vb::RectTransform::Axis::Horizontal, _meterSize);
  }
  LayOutMarkers(bar, barRect);
  if (GameMarker* current = ActiveMarker(_currentGame)) current->MakeCurrent();
  if (vb::Label* title = _levelText.get())
    title->SetText(LocalizationUtil::GetStringWithParams("TOURNAMENT_ID", {std::to_string(_currentLevel + 1)}));
  SetupArenaAgain();
  CallLater(ARENA_AGAIN_SECS, [this] { SetupArenaAgain(); });
}

void Tournament::PlaceAt(int level, int game) {
  {
    vb::Prefs::Batch batch;
    SetCurrentLevel(level);
    SetCurrentGame(game);
  }
  Setup();
}

void Tournament::LayOutMarkers(vb::Slider* bar, vb::RectTransform* barRect) {
  _activeGameMarkers.clear();
  const float spacing = _numGames >= 2 ? _meterSize / static_cast<float>(_numGames - 1) : _meterSize;
  for (size_t i = 0; i < _gameMarkers.size(); ++i) {
    GameMarker* marker = _gameMarkers[i].get();
    if (!marker) continue;
    const int index = static_cast<int>(i);
    if (index >= _numGames) {
      marker->entity().SetActive(false);
      continue;
    }
    if (_numGames == 1) {
      // A one-game league shows no row.
      EntityExtension::SetShown(_background, false);
      marker->entity().SetActive(false);
      marker->SetPosition(0);
      if (barRect) barRect->SetSizeWithCurrentAnchors(vb::RectTransform::Axis::Horizontal, 0);
      if (bar) bar->SetValue(1);
    } else {
      marker->entity().SetActive(true);
      marker->SetPosition(spacing * static_cast<float>(index));
    }
    _activeGameMarkers.push_back(_gameMarkers[i]);
    marker->SetIsTrophy(index == _numGames - 1);
    if (index < _currentGame)
      marker->ShowWin();
    else
      marker->ShowPending();
  }
}

GameMarker* Tournament::ActiveMarker(int game) const {
  if (game < 0 || game >= static_cast<int>(_activeGameMarkers.size())) return nullptr;
  return _activeGameMarkers[static_cast<size_t>(game)].get();
}

int Tournament::GetNumGamesForLeve(int level) const {
  if (level <= 0) return 1;
  return std::max(1, ForLeague(_gamesPerLevel, level));
}

const CarRefs& Tournament::GetAvailableCars(int level) const { return ForLeague(_carsByLevel, level)._cars; }

const LeagueDifficulty* Tournament::GetDifficulty(int level) const {
  return _difficultyByLevel.empty() ? nullptr : &ForLeague(_difficultyByLevel, level);
}

const CarRefs& Tournament::GetRewardCars(int level) const { return ForLeague(_rewardCarsByLevel, level)._cars; }

vb::Vec2Int Tournament::GetCoinRange(int level) const { return ForLeague(_coinRangesByLevel, level); }

void Tournament::RecordWin() {
  _shownGame = _currentGame;
  _resultStored = true;
  SetCurrentGame(_currentGame + 1);
}

void Tournament::RecordLoss() {
  _shownGame = _currentGame;
  _resultStored = true;
  SetCurrentGame(std::max(0, _currentGame - 1));
}

void Tournament::OnWin() {
  if (!_resultStored) RecordWin();
  _resultStored = false;
  StartSequence(DoWinSequence());
}

void Tournament::OnLoss() {
  if (!_resultStored) RecordLoss();
  _resultStored = false;
  StartSequence(DoLossSequence());
}

vb::Sequence Tournament::DoWinSequence() {
  _isBusy = true;
  EntityExtension::SetShown(_rematchButton, false);
  EntityExtension::SetShown(_playButton, false);
  const int wonGame = _shownGame;
  if (GameMarker* marker = ActiveMarker(wonGame)) marker->MakeCurrent();
  co_await vb::WaitSeconds(MARKER_PAUSE_SECS);
  if (GameMarker* marker = ActiveMarker(wonGame)) {
    marker->ShowWin();
    marker->MakeNotCurrent();
  }
  if (wonGame + 1 >= _numGames) {
    OfferChampionshipPrize();
    _isBusy = false;
    co_return;
  }
  if (SoundManager* sound = Game::sound()) sound->PlayWinMusic();
  if (GameMarker* previous = ActiveMarker(_prevGame)) previous->MakeNotCurrent();
  co_await AnimateProgress();
  if (GameMarker* marker = ActiveMarker(_currentGame)) {
    marker->MakeCurrent();
    marker->ShowPending();
  }
  PlaySfx(_expandSfx);
  EntityExtension::SetShown(_playButton, true);
  _isBusy = false;
}

void Tournament::OfferChampionshipPrize() {
  // The stored step past the last game stands for the won championship until its prize is pending.
  _championshipOwed = false;
  const Prize prize = MakeChampionshipPrize();
  if (!prize.rewardCar) {
    vb::Log::Error("Tournament", "no prize car for league " + std::to_string(_currentLevel + 1));
    return;
  }
  OfferPrize(prize);
}

void Tournament::ShowPrize(const Prize& prize) {
  if (UI* ui = Game::ui())
    ui->ShowRewardScreen(prize.rewardCar.get(), prize.numCars, prize.numCoins, prize.nextLevel, prize.isGift);
}

vb::Sequence Tournament::DoLossSequence() {
  _isBusy = true;
  EntityExtension::SetShown(_rematchButton, false);
  EntityExtension::SetShown(_playButton, false);
  if (SoundManager* sound = Game::sound()) sound->PlayLossMusic();
  const int lastGame = _shownGame;
  if (GameMarker* marker = ActiveMarker(lastGame)) marker->MakeCurrent();
  co_await vb::WaitSeconds(MARKER_PAUSE_SECS);
  if (GameMarker* marker = ActiveMarker(lastGame)) {
    marker->ShowLoss();
    marker->MakeNotCurrent();
  }
  PlaySfx(_closeSfx);
  co_await AnimateProgress();
  if (_currentGame == 0 && lastGame == 0) co_await vb::WaitSeconds(FIRST_GAME_LOSS_PAUSE_SECS);
  if (GameMarker* marker = ActiveMarker(_currentGame)) {
    marker->MakeCurrent();
    marker->ShowPending();
  }
  // Play is always there, so a player who will not watch an advert plays on; the rematch stands beside it.
  EntityExtension::SetShown(_playButton, true);
  if (lastGame > 0 && Game::adManager().isRewardedAdAvailable()) {
    vb::Analytics::AdOffer(true);
    EntityExtension::SetShown(_rematchButton, true);
  }
  _isBusy = false;
}

vb::Sequence Tournament::AnimateProgress() {
  vb::Slider* bar = _progressBar.get();
  const float prevProgress = bar ? bar->value() : 0;
  const float targetValue = _numGames >= 2 ? static_cast<float>(_currentGame) / static_cast<float>(_numGames - 1) : 1.0f;
  for (float t = 0; t < BAR_ANIMATION_SECS; t += vb::Time::deltaTime()) {
    if (vb::Slider* b = _progressBar.get())
      b->SetValue(MathUtil::LerpBetween(prevProgress, targetValue, 0, BAR_ANIMATION_SECS, t));
    co_await vb::NextFrame();
  }
  if (vb::Slider* b = _progressBar.get()) b->SetValue(targetValue);
}

void Tournament::OnRematchPressed() {
  vb::Ref<Tournament> self = this;
  Game::adManager().ShowRewardedAd([self](AdResult result) {
    if (Tournament* tournament = self.get()) tournament->HandleRematchShowResult(result);
  });
}

void Tournament::HandleRematchShowResult(AdResult result) {
  if (result != AdResult::Finished) return;
  Game::adManager().LogAnalyticsRewardFromAd("Rematch", _currentLevel);
  if (UI* ui = Game::ui())
    if (vb::Label* label = ui->_lastResultText.get()) label->SetText(LocalizationUtil::GetString("READY"));
  OnWin();
}

void Tournament::SetupArenaAgain() {
  if (Arena* arena = _arena.get()) arena->SetupArenaForLevel(MatchesPlayed());
}

Prize Tournament::DrawPrize(Car& car, vb::Vec2Int coinRange, bool exact) {
  const std::vector<UpgradeCost>& costs = car._settings._upgradeCosts;
  Prize prize;
  prize.rewardCar = &car;
  if (costs.empty()) return prize;
  const UpgradeCost& cost = ForLeague(costs, car.userLevel());
  if (exact) {
    prize.numCars = cost.cards;
    prize.numCoins = cost.gold;
    return prize;
  }
  const float share = vb::Random::Range(cost.rewardPctRange.x, cost.rewardPctRange.y);
  prize.numCars = std::max(1, vb::Mathf::RoundToInt(share * static_cast<float>(cost.cards)));
  prize.numCoins = vb::Random::Range(coinRange.x, coinRange.y);
  return prize;
}

Car* Tournament::PickCar(const CarRefs& pool) {
  if (pool.empty()) return nullptr;
  return pool[static_cast<size_t>(vb::Random::Range(0, static_cast<int>(pool.size())))].get();
}

Prize Tournament::MakeChampionshipPrize() const {
  Car* car = PickCar(GetRewardCars(_currentLevel + 1));
  if (!car) return {};
  Prize prize = DrawPrize(*car, GetCoinRange(_currentLevel), _currentLevel == 0);
  prize.nextLevel = std::min(_currentLevel + 1, MAX_LEVEL);
  return prize;
}

void Tournament::OfferPrize(const Prize& prize) {
  StorePendingPrize(prize);
  ShowPrize(prize);
}

void Tournament::StorePendingPrize(const Prize& prize) {
  Car* car = prize.rewardCar.get();
  if (!car) return;
  const nlohmann::json record = {{"car", car->_settings.name},
                                 {"cards", prize.numCars},
                                 {"coins", prize.numCoins},
                                 {"nextLevel", prize.nextLevel},
                                 {"gift", prize.isGift}};
  vb::Prefs::SetString(PENDING_PRIZE, record.dump());
  vb::Prefs::Save();
}

Car* Tournament::FindRewardCar(std::string_view name) const {
  for (const CarList& pool : _rewardCarsByLevel)
    for (const vb::Ref<Car>& car : pool._cars)
      if (car && car->_settings.name == name) return car.get();
  return nullptr;
}

int64_t Tournament::MostPrizeCards(const Car& car) {
  int64_t most = 0;
  for (const UpgradeCost& cost : car._settings._upgradeCosts) {
    const float share = std::max(cost.rewardPctRange.x, cost.rewardPctRange.y);
    const double drawn = std::round(static_cast<double>(share) * cost.cards);
    most = std::max({most, static_cast<int64_t>(cost.cards), static_cast<int64_t>(std::max(1.0, drawn))});
  }
  return most;
}

int64_t Tournament::MostPrizeCoins(const Car& car) const {
  int64_t most = 0;
  for (const vb::Vec2Int& range : _coinRangesByLevel) most = std::max<int64_t>(most, std::max(range.x, range.y));
  for (const UpgradeCost& cost : car._settings._upgradeCosts) most = std::max<int64_t>(most, cost.gold);
  return most;
}

std::string Tournament::ReadPrize(const nlohmann::json& record, Prize& prize) const {
  if (!record.is_object()) return "is not a record";
  const auto member = [&record](const char* name) {
    const auto found = record.find(name);
    return found == record.end() ? nlohmann::json() : *found;
  };
  const nlohmann::json car = member("car"), cards = member("cards"), coins = member("coins");
  const nlohmann::json nextLevel = member("nextLevel"), gift = member("gift");
  if (!car.is_string()) return "names no car";
  prize.rewardCar = FindRewardCar(car.get<std::string>());
  if (!prize.rewardCar) return "names a car that is no prize";
  if (!cards.is_number_integer() || !coins.is_number_integer() || !nextLevel.is_number_integer())
    return "has cards, coins or league that are not whole numbers";
  if (!gift.is_boolean() && !gift.is_null()) return "has a gift mark that is not true or false";
  const int64_t cardCount = cards.get<int64_t>(), coinCount = coins.get<int64_t>(), level = nextLevel.get<int64_t>();
  if (cardCount < 0 || cardCount > MostPrizeCards(*prize.rewardCar))
    return "has " + std::to_string(cardCount) + " cards, more than the car gives or fewer than none";
  if (coinCount < 0 || coinCount > MostPrizeCoins(*prize.rewardCar))
    return "has " + std::to_string(coinCount) + " coins, more than any league gives or fewer than none";
  prize.isGift = gift.is_boolean() && gift.get<bool>();
  // A championship opens the league above the current one; a gift leaves the player where they are.
  const int expectedLevel = prize.isGift ? _currentLevel : std::min(_currentLevel + 1, MAX_LEVEL);
  if (level != expectedLevel)
    return "opens league index " + std::to_string(level) + " where " + std::to_string(expectedLevel) + " is next";
  prize.numCars = static_cast<int>(cardCount);
  prize.numCoins = static_cast<int>(coinCount);
  prize.nextLevel = expectedLevel;
  return {};
}

bool Tournament::GetPendingPrize(Prize& prize) {
  if (!vb::Prefs::HasKey(PENDING_PRIZE)) return false;
  const std::string text = vb::Prefs::GetString(PENDING_PRIZE, "");
  std::string problem;
  const std::optional<nlohmann::json> record = vb::SafeJson::Parse(text, problem);
  if (record) problem = ReadPrize(*record, prize);
  if (problem.empty()) return true;
  prize = {};
  vb::Log::Warning("Tournament", "stored pending prize '" + text + "' " + problem + "; it is cleared, not given");
  vb::Prefs::DeleteKey(PENDING_PRIZE);
  vb::Prefs::Save();
  return false;
}

void Tournament::ApplyPrize(const Prize& prize, int mult) {
  vb::Prefs::Batch batch;
  GrantExtra(prize.rewardCar.get(), static_cast<int64_t>(mult) * prize.numCars, static_cast<int64_t>(mult) * prize.numCoins);
  SetCurrentLevel(StoredLevel());
  // A championship won in the last league a store may hold plays that league again from its first game.
  if (_currentLevel != prize.nextLevel || !prize.isGift) {
    SetCurrentLevel(prize.nextLevel);
    SetCurrentGame(0);
  }
  vb::Prefs::DeleteKey(PENDING_PRIZE);
  vb::Prefs::Save();
}

void Tournament::GrantExtra(Car* car, int64_t numCars, int64_t numCoins) {
  vb::Prefs::Batch batch;
  if (car) car->SetNumOwned(MathUtil::AddToCount(car->numOwned(), numCars));
  SetNumUserCoins(MathUtil::AddToCount(_numUserCoins, numCoins));
}

bool Tournament::ResumePendingPrize() {
  Prize prize;
  if (!GetPendingPrize(prize)) return false;
  vb::Log::Info("Tournament", "showing the prize left unopened by the last run");
  ShowPrize(prize);
  return true;
}

void Tournament::Start() {
  // After every creation and start step of the scene, so the menu is up before the prize shows over it.
  CallLater(0, [this] {
    if (ResumePendingPrize() || !_championshipOwed) return;
    vb::Log::Info("Tournament", "drawing the prize of the championship the last run won");
    OfferChampionshipPrize();
  });
}

} // namespace Tovi
