/*
 * Switches between the main menu, car browser, quick match, prize and in-game screens, and keeps
 * the player's name, results and chosen car. The chosen car lives twice: browsing and quick
 * matches change the index in memory, while opening the main menu reads it back from the store, so
 * a choice lasts only if it was stored first. A ladder match ends in OnGameOver, which records the
 * result once and then lets the ladder react; a quick match ends in OnQuickMatchOver, which
 * records none. Browsing and quick matches are refused while the ladder is busy.
 */
#include "game/frontend/UI.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputDevice.h"
#include "engine/input/PlayerDevices.h"
#include "engine/physics/RigidBody.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Prefs.h"
#include "engine/services/SocialSdk.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/frontend/QuickMatchScreen.h"
#include "game/frontend/RewardScreen.h"
#include "game/frontend/SelectCar.h"
#include "game/match/Arena.h"
#include "game/match/Gameplay_Driving.h"
#include "game/shell/EntityExtension.h"
#include "game/shell/Game.h"
#include "game/shell/MathUtil.h"
#include "game/text/LocalizationUtil.h"
#include "game/text/ProfanityFilter.h"
#include "game/tournament/Tournament.h"

#include <chrono>
#include <limits>

namespace Tovi {
namespace {

constexpr const char* LOG_TAG = "UI";
// Blend times of the camera rig: opening the select screen, one browse step, back to the menu.
constexpr float OPEN_SELECT_BLEND = 0.7f;
constexpr float BROWSE_BLEND = 0.2f;
constexpr float CLOSE_SELECT_BLEND = 1;

SoundManager* Sound() { return Game::sound(); }

/// The local clock as 100-ns ticks since 0001-01-01, cut to 32 bits.
uint32_t ClockSeed() {
  constexpr int64_t SECONDS_BEFORE_1970 = 62135596800;
  constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  const int64_t seconds = vb::DeviceInfo::localNow().time_since_epoch().count();
  // The product is about 6.4e17, well inside 64 bits, and the cast keeps its low 32. The clock
  // counts whole seconds, so two starts in the same second get the same seed.
  return static_cast<uint32_t>((seconds + SECONDS_BEFORE_1970) * TICKS_PER_SECOND);
}

void ParkForMenu(Car& car) {
  car.SetEnabled(false);
  car.entity().SetActive(true);
  car.ResetForFE();
  if (vb::RigidBody* body = car.body()) body->Sleep();
  car.SetDefaultColor();
}

} // namespace

void UI::SetUserName(const std::string& name) {
  _userName = name;
  vb::Prefs::SetString(USERNAME, name);
  vb::Prefs::Save();
}

void UI::SetNumWins(int wins) {
  _numWins = wins;
  vb::Prefs::SetInt(NUM_WINS, wins);
  vb::Prefs::Save();
}

void UI::SetNumLosses(int losses) {
  _numLosses = losses;
  vb::Prefs::SetInt(NUM_LOSSES, losses);
  vb::Prefs::Save();
}

void UI::Awake() {
  if (seedFromClock) vb::Random::InitState(ClockSeed());
  // Game::ui() finds this controller through this registration, and the other screens reach the
  // ladder that way.
  Game::instance()._ui = *this;
  _userName = vb::Prefs::GetString(USERNAME, _userName);
  if (vb::InputField* field = _userNameField.get()) {
    field->SetTextWithoutNotify(_userName);
    field->onEndEdit().AddListener([self = vb::Ref<UI>(this)](const std::string& text) {
      if (self) self->OnUserNameEditEnd(text);
    });
  }
  // The range starts at 0, so a damaged negative count does not reach the totals.
  _numWins = vb::Prefs::GetIntInRange(NUM_WINS, 0, 0, std::numeric_limits<int>::max());
  _numLosses = vb::Prefs::GetIntInRange(NUM_LOSSES, 0, 0, std::numeric_limits<int>::max());
  // A language change restarts the game through this controller while it lives.
  LocalizationUtil::SetRestartGame([self = vb::Ref<UI>(this)] {
    if (self) self->RestartGame();
  });
}

// Takes the hook back so no restart is asked of a controller that is gone.
void UI::OnDestroy() { LocalizationUtil::SetRestartGame(nullptr); }

void UI::Update() {
  const bool menuShown = _mainMenu && _mainMenu->activeInHierarchy();
  const bool selectShown = _selectCar && _selectCar->entity().activeInHierarchy();
  if (!menuShown && !(selectShown && _selectCar->isActiveAndEnabled())) return;
  const vb::InputDevice& input = vb::InputDevice::active();
  // From the main menu one press both opens the browser and steps, so with car 2 chosen the right
  // bumper lands on car 3. Right wins when both are pressed in the same frame.
  if (input.rightBumper().wasPressedThisFrame) {
    if (!selectShown) OpenSelectCar();
    OnNextCar();
  } else if (input.leftBumper().wasPressedThisFrame) {
    if (!selectShown) OpenSelectCar();
    OnPrevCar();
  }
}

// --- cars and cameras ---

Car* UI::CarAt(int index) const {
  // Null for a missing director, an index outside the list or an entry whose car is gone, so an
  // index of -1 can be passed straight in.
  Gameplay_Driving* gameplay = Game::gameplay();
  if (!gameplay || index < 0 || index >= static_cast<int>(gameplay->_availableCars.size())) return nullptr;
  return gameplay->_availableCars[static_cast<size_t>(index)].get();
}

int UI::carCount() const {
  Gameplay_Driving* gameplay = Game::gameplay();
  return gameplay ? static_cast<int>(gameplay->_availableCars.size()) : 0;
}

int UI::IndexOfCar(const Car* car) const {
  for (int index = 0; index < carCount(); ++index)
    if (CarAt(index) == car) return index;
  return -1;
}

int UI::StoredCarIdx() const {
  const int stored = vb::Prefs::GetInt(CURRENT_CAR_IDX, -1);
  // With 5 cars, 0 to 4 are accepted, 5 or -2 is logged and read as none, and -1 quietly means
  // nothing was chosen yet.
  if (stored >= carCount() || stored < -1) {
    vb::Log::Warning(LOG_TAG, "stored car index " + std::to_string(stored) + " is not a car; read as none");
    return -1;
  }
  return stored;
}

void UI::PickFirstCar() {
  const CarRefs* pool = _tournament && !_tournament->_rewardCarsByLevel.empty() ? &_tournament->GetRewardCars(0) : nullptr;
  Car* picked = nullptr;
  // Draws from the pool of the first level. Range leaves out its upper bound, so the index stays
  // inside the pool.
  if (pool && !pool->empty()) picked = (*pool)[static_cast<size_t>(vb::Random::Range(0, static_cast<int>(pool->size())))].get();
  _currentCarIdx = IndexOfCar(picked);
  if (_currentCarIdx < 0) {
    vb::Log::Warning(LOG_TAG, "the first prize pool has no selectable car; the first car is given");
    _currentCarIdx = carCount() > 0 ? 0 : -1;
  }
  Car* car = CarAt(_currentCarIdx);
  if (!car) return;
  // A damaged index also lands here: never take cards from a car the player already holds.
  if (car->numOwned() < 1) car->SetNumOwned(1);
  vb::Prefs::SetInt(CURRENT_CAR_IDX, _currentCarIdx);
  vb::Prefs::Save();
}

void UI::MoveUserCarToMainMenu() {
  Car* car = CarAt(_currentCarIdx);
  Gameplay_Driving* gameplay = Game::gameplay();
  if (!car || !gameplay) return;
  ParkForMenu(*car);
  gameplay->_userCar = *car;
  // Both cameras aim at this car, so the first browse step blends away from it whichever of the
  // two is active.
  for (vb::VirtualCamera* camera : {gameplay->_carSelectCamera.get(), gameplay->_carSelectCamera2.get()})
    if (camera) camera->follow = camera->lookAt = car->transform();
  gameplay->SetCurrentCamera(gameplay->_carSelectCamera.get());
}

void UI::MoveUserCarToFaceoff() {
  Car* car = CarAt(_currentCarIdx);
  Gameplay_Driving* gameplay = Game::gameplay();
  if (!car || !gameplay) return;
  car->SetEnabled(false);
  car->entity().SetActive(true);
  if (vb::Transform* spot = gameplay->userFaceoffPosition())
    car->transform().SetPositionAndRotation(spot->position(), vb::Quat::LookRotation(-spot->forward(), vb::Vec3::up()));
  if (vb::RigidBody* body = car->body()) body->Sleep();
  car->SetDefaultColor();
  gameplay->_userCar = *car;
  gameplay->SetCurrentCamera(gameplay->_mainMenuCamera.get());
}

void UI::SetBlendTime(float seconds) {
  Gameplay_Driving* gameplay = Game::gameplay();
  if (gameplay && gameplay->_mainCamBrain) gameplay->_mainCamBrain->defaultBlendTime = seconds;
}

void UI::SelectCamLookAt(vb::Transform& t) {
  // Without a list of its own the hand-over runs between the director's two car-select cameras.
  Gameplay_Driving* gameplay = Game::gameplay();
  if (_selectCams.empty() && gameplay) _selectCams = {gameplay->_carSelectCamera, gameplay->_carSelectCamera2};
  // Swaps the two cameras: the one that is on goes off still aimed at the previous car, and the
  // other comes on aimed at the new one, which makes the rig blend between them. This needs
  // exactly one of them on beforehand; with both on, both would go off.
  for (const vb::Ref<vb::VirtualCamera>& ref : _selectCams) {
    vb::VirtualCamera* camera = ref.get();
    if (!camera) continue;
    vb::Entity& holder = camera->entity();
    if (holder.activeSelf()) {
      holder.SetActive(false);
    } else {
      holder.SetActive(true);
      camera->follow = camera->lookAt = t;
    }
  }
}

// --- screens ---

void UI::OnPlayPressed() {
  EntityExtension::SetShown(_mainMenu, false);
  EntityExtension::SetShown(_gameplayHud, true);
  if (_selectCar) _selectCar->Hide();
  if (Gameplay_Driving* gameplay = Game::gameplay()) gameplay->StartGame();
}

void UI::OpenQuickMatch() {
  if (BrowsingBlocked() || !_quickMatchScreen) return;
  if (SoundManager* sound = Sound()) sound->PlayClick();
  EntityExtension::SetShown(_mainMenu, false);
  _quickMatchScreen->Show();
}

void UI::CloseQuickMatch() {
  if (_quickMatchScreen) _quickMatchScreen->Hide();
  // Two play only in a quick match: elsewhere every device drives the one player again.
  vb::PlayerDevices::current().DropSecond();
  OpenMainMenu(false);
}

void UI::StartQuickMatch(const QuickMatchSetup& setup) {
  Gameplay_Driving* gameplay = Game::gameplay();
  if (!gameplay || gameplay->isMatchRunning() || BrowsingBlocked()) return;
  if (_quickMatchScreen) _quickMatchScreen->Hide();
  // Only for this match: the menu reads its stored car back afterwards.
  if (CarAt(setup.carIdx)) _currentCarIdx = setup.carIdx;
  MoveUserCarToMainMenu();
  // A look outside the arena's list leaves the arena as it is.
  Arena* arena = _tournament ? _tournament->_arena.get() : nullptr;
  if (arena && setup.look >= 0 && setup.look < static_cast<int>(arena->_arenaSettings.size()))
    arena->SetupArena(arena->_arenaSettings[static_cast<size_t>(setup.look)]);
  gameplay->_quickMatch = setup;
  vb::Log::Info(LOG_TAG, "quick match: arena look " + std::to_string(setup.look + 1) + ", " + std::to_string(setup.minutes) +
                             " min, league " + std::to_string(setup.league + 1) + ", car " + std::to_string(_currentCarIdx) +
                             (setup.secondPlayer ? std::string(setup.mode == ePlayMode::Versus ? ", versus" : ", together") +
                                                       " with a second player in car " + std::to_string(setup.secondCarIdx)
                                                 : std::string()));
  OnPlayPressed();
}

void UI::OnQuickMatchOver(int userGoals, int cpuGoals) {
  EntityExtension::SetShown(_gameplayHud, false);
  if (Gameplay_Driving* gameplay = Game::gameplay()) gameplay->OnFeStart(false);
  vb::Analytics::GameOver();
  // No win or loss is recorded for a quick match. The ladder sets its arena up again because
  // StartQuickMatch may have changed the look.
  if (_tournament) _tournament->SetupArenaAgain();
  EntityExtension::SetShown(_mainMenu, false);
  if (_quickMatchScreen) _quickMatchScreen->ShowResult(userGoals, cpuGoals);
}

void UI::OpenMainMenu(bool doMusic) {
  Game::adManager().ShowNewBannerAd();
  // The stored choice replaces the one in memory, which drops a car used for one quick match or
  // browsed to and not kept. None stored means a first start or a damaged index, and then a car is
  // picked and stored.
  _currentCarIdx = StoredCarIdx();
  if (_currentCarIdx < 0) PickFirstCar();
  if (_floatAwayText) _floatAwayText->entity().SetActive(false);
  EntityExtension::SetShown(_mainMenu, true);
  EntityExtension::SetShown(_gameplayHud, false);
  if (_selectCar) _selectCar->Hide();
  if (_rewardScreen) _rewardScreen->Hide();
  if (_quickMatchScreen) _quickMatchScreen->Hide();
  MoveUserCarToMainMenu();
  // Assets are shared pointers here: nothing is left to release by hand.
  if (doMusic)
    if (SoundManager* sound = Sound()) sound->PlayFeMusic();
  // Once per run: a player whose progress only lives in memory hears of it before playing.
  if (!_toldNotSaved && vb::Prefs::isMemoryOnly()) {
    _toldNotSaved = true;
    ShowFloatAwayText(LocalizationUtil::GetString("PROGRESS_NOT_SAVED"));
  }
}

void UI::RecordResult(bool isWin) {
  // The ladder's record and the count are grouped in one save, so neither is stored without the
  // other.
  vb::Prefs::Batch batch;
  // Tells OnGameOver that the result is already stored, so recording ahead of it does not count
  // the match twice.
  _resultStored = true;
  if (isWin) {
    if (_tournament) _tournament->RecordWin();
    SetNumWins(MathUtil::AddToCount(_numWins, 1));
  } else {
    if (_tournament) _tournament->RecordLoss();
    SetNumLosses(MathUtil::AddToCount(_numLosses, 1));
  }
}

void UI::OnGameOver(bool isWin) {
  if (!_resultStored) RecordResult(isWin);
  // Cleared after the check, whichever path stored the result, so the next match is recorded
  // again.
  _resultStored = false;
  if (_lastResultText) _lastResultText->SetText(LocalizationUtil::GetString(isWin ? "VICTORY" : "DEFEAT"));
  EntityExtension::SetShown(_mainMenu, true);
  EntityExtension::SetShown(_gameplayHud, false);
  if (_selectCar) _selectCar->Hide();
  if (Gameplay_Driving* gameplay = Game::gameplay()) gameplay->OnFeStart(false);
  vb::Analytics::GameOver();
  if (isWin) {
    if (SoundManager* sound = Sound()) sound->StopMusic();
    if (_tournament) _tournament->OnWin();
  } else if (_tournament) {
    _tournament->OnLoss();
  }
  // The arena level follows the matches played, this one included: 7 wins and 3 losses give 10.
  if (_tournament && _tournament->_arena) _tournament->_arena->SetupArenaForLevel(MathUtil::AddToCount(_numWins, _numLosses));
}

void UI::ShowRewardScreen(Car* rewardCar, int numCars, int numCoins, int nextLevel, bool isGift) {
  const std::string carName = rewardCar ? rewardCar->_settings.name : std::string();
  // Asked once per showing, because the call itself leaves the mark: a second call for the same
  // pending prize would answer false.
  const bool firstShowing = CountPrizeOnce();
  // A car without cards counts as unlocked by this prize. This has to be read here, before the
  // reward screen applies the prize and raises the number.
  if (firstShowing && rewardCar && rewardCar->numOwned() <= 0)
    vb::SocialSdk::current().LogAppEvent("Car_Unlocked", 1.0f, {{"NAME", carName}});
  EntityExtension::SetShown(_mainMenu, false);
  EntityExtension::SetShown(_gameplayHud, false);
  if (_selectCar) _selectCar->Hide();
  if (_rewardScreen) _rewardScreen->Show(rewardCar, numCars, numCoins, nextLevel, isGift);
  if (!firstShowing) return;
  if (isGift)
    vb::Analytics::CustomEvent("Daily_Gift", {{"rewardCar", carName}, {"numCars", numCars}, {"numCoins", numCoins}});
  else
    vb::Analytics::CustomEvent("Tournament_Win",
                               {{"nextLevel", nextLevel}, {"rewardCar", carName}, {"numCars", numCars}, {"numCoins", numCoins}});
}

bool UI::CountPrizeOnce() {
  // The ladder stores every prize as pending before it is shown; the same record still pending is the
  // same prize, shown again after a restart. The reward screen forgets the mark once a prize is applied.
  const std::string pending = vb::Prefs::GetString(Tournament::PENDING_PRIZE);
  // Without a pending record there is nothing to compare, so the showing counts and no mark is
  // left.
  if (pending.empty()) return true;
  if (pending == vb::Prefs::GetString(COUNTED_PRIZE)) return false;
  vb::Prefs::SetString(COUNTED_PRIZE, pending);
  vb::Prefs::Save();
  return true;
}

bool UI::BrowsingBlocked() const { return _tournament && _tournament->isBusy(); }

void UI::OpenSelectCar() {
  if (BrowsingBlocked()) return;
  Car* car = CarAt(_currentCarIdx);
  Gameplay_Driving* gameplay = Game::gameplay();
  if (!car || !gameplay) return;
  EntityExtension::SetShown(_mainMenu, false);
  EntityExtension::SetShown(_gameplayHud, false);
  if (_selectCar) _selectCar->ShowForCar(*car);
  gameplay->SetCurrentCamera(gameplay->_carSelectCamera.get());
  SetBlendTime(OPEN_SELECT_BLEND);
  // The whole list is made visible and put to rest, since browsing moves the camera from car to
  // car rather than swapping models.
  for (const vb::Ref<Car>& each : gameplay->_availableCars)
    if (each) ParkForMenu(*each);
  gameplay->AimCameraAt(car->transform());
}

void UI::Browse(int step) {
  // An empty list is refused here because the wrap below divides by the car count.
  if (BrowsingBlocked() || carCount() == 0) return;
  if (SoundManager* sound = Sound()) sound->PlayWhoosh();
  SetBlendTime(BROWSE_BLEND);
  // The count is added before the second remainder because C++ keeps the sign of a negative one:
  // from car 0 of 5 a step back gives -1, then 4; from car 4 a step forward gives 5, then 0.
  _currentCarIdx = ((_currentCarIdx + step) % carCount() + carCount()) % carCount();
  Car* car = CarAt(_currentCarIdx);
  SelectCamLookAt(car->transform());
  if (_selectCar) _selectCar->ShowForCar(*car);
}

void UI::OnNextCar() { Browse(1); }

void UI::OnPrevCar() { Browse(-1); }

void UI::CloseSelectCar() {
  if (SoundManager* sound = Sound()) sound->PlayClick();
  SetBlendTime(CLOSE_SELECT_BLEND);
  // Stored before OpenMainMenu, which reads the choice back; the other way round the browsed car
  // would be lost.
  vb::Prefs::SetInt(CURRENT_CAR_IDX, _currentCarIdx);
  vb::Prefs::Save();
  OpenMainMenu(false);
}

void UI::CloseSelectCarAndRevert() {
  if (SoundManager* sound = Sound()) sound->PlayClick();
  // Nothing is written here, so the car chosen before browsing comes back.
  _currentCarIdx = vb::Prefs::GetInt(CURRENT_CAR_IDX, _currentCarIdx);
  SetBlendTime(CLOSE_SELECT_BLEND);
  OpenMainMenu(false);
}

void UI::ToggleControlMode() {
  Gameplay_Driving* gameplay = Game::gameplay();
  if (!gameplay) return;
  gameplay->SetControlMode(gameplay->controlMode() == eControlMode::Buttons ? eControlMode::Joystick : eControlMode::Buttons);
}

void UI::OnUserNameEditEnd(const std::string& arg0) {
  const bool refused = _profanityFilter && _profanityFilter->containBadWord(arg0).has_value();
  if (!refused) {
    SetUserName(arg0);
    return;
  }
  // Puts the last accepted name back without notifying, so the field does not report this as a new
  // edit.
  if (_userNameField) _userNameField->SetTextWithoutNotify(_userName);
  ShowFloatAwayText(LocalizationUtil::GetString("DIRTY_NAME"));
}

std::string UI::GetRandomUsername() const {
  std::string suffix;
  // About one name in five gets a number; of those, one in five is from 100 to 199 and the others
  // from 0 to 98, as Range leaves out its upper bound. That is roughly 4 and 16 names in a
  // hundred.
  if (vb::Random::value() >= 0.8f) {
    const bool high = vb::Random::value() < 0.2f;
    suffix = std::to_string(high ? vb::Random::Range(100, 200) : vb::Random::Range(0, 99));
  }
  if (_userNames.empty()) {
    vb::Log::Warning(LOG_TAG, "no names for computer drivers");
    return "CPU" + suffix;
  }
  return _userNames[static_cast<size_t>(vb::Random::Range(0, static_cast<int>(_userNames.size())))] + suffix;
}

void UI::ShowFloatAwayText(const std::string& msg) {
  vb::Label* label = _floatAwayText.get();
  if (!label) return;
  label->SetText(msg);
  // Switched off and on so the content's motion starts again from its beginning.
  label->entity().SetActive(false);
  label->entity().SetActive(true);
}

// --- whole game ---

void UI::RestartGame() {
  vb::SceneManager& scenes = vb::World::Current().scenes();
  // This controller is among the entities destroyed, so from here on the local reference is used
  // and no member.
  scenes.DestroyAllEntities();
  scenes.LoadSceneAsync(0);
}

void UI::ResetGame() {
  vb::Log::Info(LOG_TAG, "progress reset: every stored key erased");
  // Erased and saved before the restart, because the new controller's Awake reads the name and
  // counts from the store.
  vb::Prefs::DeleteAll();
  vb::Prefs::Save();
  RestartGame();
}

void UI::OnNoAdsPurchased() {
  // Adverts are switched off at once; the sequence adds just a delayed sound.
  Game::adManager().SetNoAds();
  StartSequence(Do_NoAdsPurchased());
}

vb::Sequence UI::Do_NoAdsPurchased() {
  co_await vb::NextFrame();
  co_await vb::WaitSeconds(0.25);
  if (SoundManager* sound = Sound()) sound->PlayWhoosh();
}

void UI::ShowSettings(bool) {}

} // namespace Tovi
