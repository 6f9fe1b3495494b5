#include "game/tournament/Tournament.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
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

// A stored league or game index: a negative one would break the ladder, so it reads as 0.
int StoredIndex(std::string_view key) {
  const int value = vb::Prefs::GetInt(key, 0);
  if (value >= 0) return value;
  vb::Log::Warning("Tournament", "stored " + std::string(key) + " " + std::to_string(value) + " is negative; using 0");
  return 0;
}

void PlaySfx(const vb::AudioClipPtr& clip) {
  if (SoundManager* sound = Game::sound()) sound->PlayOneShot(clip, 1);
}

int MatchesPlayed() {
  UI* ui = Game::ui();
  return ui ? ui->numWins() + ui->numLosses() : 0;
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
  SetNumUserCoins(vb::Prefs::GetInt(USER_COINS, 0));
  _currentLevel = StoredIndex(USER_LEVEL);
  _numGames = GetNumGamesForLeve(_currentLevel);
  _currentGame = StoredIndex(CURRENT_GAME_ID);
  if (_currentGame >= _numGames) SetCurrentGame(0);
  _prevGame = _currentGame;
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

const CarRefs& Tournament::GetRewardCars(int level) const { return ForLeague(_rewardCarsByLevel, level)._cars; }

vb::Vec2Int Tournament::GetCoinRange(int level) const { return ForLeague(_coinRangesByLevel, level); }

void Tournament::OnWin() { StartSequence(DoWinSequence()); }

void Tournament::OnLoss() { StartSequence(DoLossSequence()); }

vb::Sequence Tournament::DoWinSequence() {
  _isBusy = true;
  EntityExtension::SetShown(_rematchButton, false);
  EntityExtension::SetShown(_playButton, false);
  if (GameMarker* marker = ActiveMarker(_currentGame)) marker->MakeCurrent();
  co_await vb::WaitSeconds(MARKER_PAUSE_SECS);
  if (GameMarker* marker = ActiveMarker(_currentGame)) {
    marker->ShowWin();
    marker->MakeNotCurrent();
  }
  if (_currentGame + 1 >= _numGames) {
    OfferChampionshipPrize();
    _isBusy = false;
    co_return;
  }
  SetCurrentGame(_currentGame + 1);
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
  // The step past the last game and the prize it earns land in one save, so a crash in between cannot
  // leave a won championship without its prize.
  vb::Prefs::Batch batch;
  SetCurrentGame(_currentGame + 1);
  const Prize prize = MakeChampionshipPrize();
  if (!prize.rewardCar) {
    vb::Log::Error("Tournament", "no prize car for league " + std::to_string(_currentLevel + 1));
    return;
  }
  OfferPrize(prize);
}

vb::Sequence Tournament::DoLossSequence() {
  _isBusy = true;
  EntityExtension::SetShown(_rematchButton, false);
  EntityExtension::SetShown(_playButton, false);
  if (SoundManager* sound = Game::sound()) sound->PlayLossMusic();
  const int lastGame = _currentGame;
  if (GameMarker* marker = ActiveMarker(_currentGame)) marker->MakeCurrent();
  co_await vb::WaitSeconds(MARKER_PAUSE_SECS);
  if (GameMarker* marker = ActiveMarker(_currentGame)) {
    marker->ShowLoss();
    marker->MakeNotCurrent();
  }
  PlaySfx(_closeSfx);
  SetCurrentGame(std::max(0, _currentGame - 1));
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
  StartSequence(DoWinSequence());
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
  prize.nextLevel = _currentLevel + 1;
  return prize;
}

void Tournament::OfferPrize(const Prize& prize) {
  StorePendingPrize(prize);
  if (UI* ui = Game::ui())
    ui->ShowRewardScreen(prize.rewardCar.get(), prize.numCars, prize.numCoins, prize.nextLevel, prize.isGift);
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

bool Tournament::GetPendingPrize(Prize& prize) const {
  const std::string text = vb::Prefs::GetString(PENDING_PRIZE, "");
  if (text.empty()) return false;
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  Car* car = record.is_object() ? FindRewardCar(record.value("car", std::string())) : nullptr;
  if (!car || !record.value("cards", nlohmann::json()).is_number_integer() ||
      !record.value("coins", nlohmann::json()).is_number_integer()) {
    vb::Log::Warning("Tournament", "stored pending prize is not readable; ignoring it: " + text);
    return false;
  }
  prize.rewardCar = car;
  prize.numCars = record.value("cards", 0);
  prize.numCoins = record.value("coins", 0);
  prize.nextLevel = std::max(0, record.value("nextLevel", 0));
  prize.isGift = record.value("gift", false);
  return true;
}

void Tournament::ApplyPrize(const Prize& prize, int mult) {
  vb::Prefs::Batch batch;
  GrantExtra(prize.rewardCar.get(), mult * prize.numCars, mult * prize.numCoins);
  SetCurrentLevel(StoredIndex(USER_LEVEL));
  if (_currentLevel != prize.nextLevel) {
    SetCurrentLevel(prize.nextLevel);
    SetCurrentGame(0);
  }
  vb::Prefs::DeleteKey(PENDING_PRIZE);
  vb::Prefs::Save();
}

void Tournament::GrantExtra(Car* car, int numCars, int numCoins) {
  vb::Prefs::Batch batch;
  if (car) car->SetNumOwned(car->numOwned() + numCars);
  SetNumUserCoins(_numUserCoins + numCoins);
}

bool Tournament::ResumePendingPrize() {
  Prize prize;
  if (!GetPendingPrize(prize)) return false;
  vb::Log::Info("Tournament", "showing the prize left unopened by the last run");
  if (UI* ui = Game::ui())
    ui->ShowRewardScreen(prize.rewardCar.get(), prize.numCars, prize.numCoins, prize.nextLevel, prize.isGift);
  return true;
}

void Tournament::Start() {
  // After every creation and start step of the scene, so the menu is up before the prize shows over it.
  CallLater(0, [this] { ResumePendingPrize(); });
}

} // namespace Tovi
