/*
 * Runs a match from the menu's start button until the menu takes over again. StartGame launches
 * the Do_StartGame sequence, which waits out ads and tutorial, lets SetUpMatch fill the car and
 * team lists, counts down and kicks off, then leaves the clock running in DoClock. A goal runs its
 * own HandleGoal sequence beside the clock. The two meet only through `_phase` and the score, and
 * DoClock carries the match on through overtime, result and HandOver. Difficulty has to be applied
 * before the cars are given their match data, and teams sorted before a faceoff pairs teammates.
 */
#include "game/match/Gameplay_Driving.h"
#include "game/match/BallCam.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/PlayerDevices.h"
#include "engine/physics/RigidBody.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/SocialSdk.h"
#include "engine/ui/Label.h"
#include "engine/ui/TransitionAnimator.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/frontend/BigTutorial.h"
#include "game/frontend/UI.h"
#include "game/match/Ball.h"
#include "game/match/InstantReplay.h"
#include "game/match/MatchEvents.h"
#include "game/match/MatchStats.h"
#include "game/match/Message.h"
#include "game/match/NameOverlay.h"
#include "game/match/Pitch.h"
#include "game/match/ResultScreen.h"
#include "game/match/ScoreBox.h"
#include "game/shell/Game.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/Tournament.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace Tovi {
namespace {

constexpr const char* LOG_TAG = "Match";
constexpr vb::Color WHITE{1, 1, 1, 1};
constexpr vb::Color GREEN{0, 1, 0, 1};
constexpr vb::Color OVERTIME_YELLOW{1, 0.9215686f, 0.0156863f, 1};
// Game time between a goal and the faceoff after it; HandleGoal looks at the phase again once it
// has passed.
constexpr float GOAL_PAUSE_SECS = 0.65f;
// The goal banner's credit and speed lines under "GOAL", smaller than the word.
constexpr const char* BANNER_LINE_OPEN = "\n<size=44>";
// Metres per second to kilometres per hour: a goal at 25 m/s is announced as 90.
constexpr float MS_TO_KMH = 3.6f;
// Counted from each live faceoff, after which the picture goes back to the gameplay camera.
constexpr float FACEOFF_CAMERA_HOLD_SECS = 3;
// There are two pages, so the button hints take three seconds in all while the clock already runs.
constexpr float HINT_PAGE_SECS = 1.5f;
// The level line under a name tag's name, a size smaller; sized for the interface's 1080-line canvas,
// where a name is 40 units tall.
constexpr const char* LEVEL_LINE_OPEN = "\n<size=34>";
// The result message's own animation hides it; should the content's animation never end, the
// hand-over still comes after this long so an unattended run cannot stall on it.
constexpr float RESULT_MESSAGE_LIMIT_SECS = 10;
// Room the faceoff camera keeps around each car: its length and its name tag, with a margin, so no car
// stands at the edge of the picture.
constexpr float FACEOFF_CAR_ROOM = 4;
// Draws of a computer driver's name before a repeat is let through (a list of a name or two repeats).
constexpr int NAME_DRAWS = 8;

// An entity the content left unset is passed over, so callers need no check of their own.
void SetActive(const vb::Ref<vb::Entity>& entity, bool active) {
  if (entity) entity->SetActive(active);
}

void SetAllActive(const std::vector<vb::Ref<vb::Entity>>& entities, bool active) {
  for (const vb::Ref<vb::Entity>& entity : entities) SetActive(entity, active);
}

void TransitionAll(const std::vector<vb::Ref<vb::Entity>>& entities, bool in) {
  for (const vb::Ref<vb::Entity>& entity : entities) {
    if (!entity) continue;
    if (in)
      vb::TransitionAnimator::TransitionIn(*entity);
    else
      vb::TransitionAnimator::TransitionOut(*entity);
  }
}

// Null while there is no UI or it has no tournament; callers then fall back to league 0 or keep
// the settings they have.
Tournament* Ladder() {
  UI* ui = Game::ui();
  return ui ? ui->_tournament.get() : nullptr;
}

void ShowMessage(const vb::Ref<Message>& message, const std::string& text, const vb::Color& color) {
  if (message) message->ShowMessage(text, color);
}

/// A computer driver's name that no other driver of the match has.
std::string DrawFreshName(const UI& ui, const std::vector<std::string>& taken) {
  // The first draw counts as one of the NAME_DRAWS, so at most seven more follow, and the eighth
  // name is taken even if another driver has it.
  std::string name = ui.GetRandomUsername();
  for (int draw = 1; draw < NAME_DRAWS && std::find(taken.begin(), taken.end(), name) != taken.end(); ++draw)
    name = ui.GetRandomUsername();
  return name;
}

bool Contains(const std::vector<vb::Ref<Car>>& cars, const Car* car) {
  return std::any_of(cars.begin(), cars.end(), [car](const vb::Ref<Car>& c) { return c.get() == car; });
}

} // namespace

// ---- creation, control mode, front end ----

void Gameplay_Driving::Awake() {
  // The event list and the statistics are added when the content has none. The replay below is
  // only looked up, so it stays optional and its users check for null.
  _events = GetComponent<MatchEvents>();
  if (!_events) _events = entity().AddComponent<MatchEvents>();
  _stats = GetComponent<MatchStats>();
  if (!_stats) _stats = entity().AddComponent<MatchStats>();
  _replay = GetComponent<InstantReplay>();
  SetControlMode(eControlMode::Joystick);
  // SetCurrentCamera switches only the cameras in this list, so it has to be filled before
  // OnFeStart picks the menu camera.
  _cams = {_gameplayCamera, _mainMenuCamera, _carSelectCamera, _carSelectCamera2, _faceoffCamera};
  Game::instance()._gameplay = *this;
  // Slot 0 belongs to the player's car, so the list is given one entry before front() is written.
  if (_cars.empty()) _cars.emplace_back();
  _cars.front() = _userCar;
  // The cars learn the ball and the event list now, for what they do before their first match.
  const CarMatch match = MatchForCars();
  for (const vb::Ref<Car>& car : _availableCars)
    if (car) {
      // The match data goes in before InitForFe, so it is there for whatever the car sets up.
      car->_match = match;
      car->InitForFe();
    }
  if (vb::Label* label = _lastResultText.get()) label->SetText(LocalizationUtil::GetString("READY"));
  // The scene's own length is the default for the remote value and stays in force when that value
  // is zero or negative.
  if (const int length = vb::RemoteSettings::current().GetInt("GameLength", _gameSeconds); length > 0)
    _gameSeconds = length;
  else // a clock that starts at zero or below would make every match sudden death
    vb::Log::Warning(LOG_TAG, "remote GameLength " + std::to_string(length) + " is not a length; matches last " +
                                  std::to_string(_gameSeconds) + " s");
  OnFeStart(true);
  if (Tournament* ladder = Ladder()) ladder->Setup();
}

void Gameplay_Driving::SetControlMode(eControlMode mode) {
  _controlMode = mode;
  // Stored as 1 for buttons and 0 for the joystick, and saved at once.
  vb::Prefs::SetInt(CONTROL_MODE, mode == eControlMode::Buttons ? 1 : 0);
  vb::Prefs::Save();
  if (UI* ui = Game::ui()) {
    SetActive(ui->_joystickControlObj, mode == eControlMode::Joystick);
    SetActive(ui->_arrowsControlObj, mode == eControlMode::Buttons);
  }
}

// Null when the index lies outside the content's list or the slot is empty, so callers test the
// result before aiming or turning anything at it.
vb::Transform* Gameplay_Driving::userFaceoffPosition() const {
  if (_userFaceoffIdx < 0 || _userFaceoffIdx >= static_cast<int>(_userFaceoffPositions.size())) return nullptr;
  return _userFaceoffPositions[_userFaceoffIdx].get();
}

vb::VirtualCamera* Gameplay_Driving::currentCam() const { return _currentCam.get(); }

float Gameplay_Driving::viewHeading(int player) const {
  // Split, player two sees a view of their own, whatever player one's ball cam does to the first.
  if (const vb::CameraBrain* second = _secondViewBrain.get(); player == 1 && second && second->isActiveAndEnabled())
    if (const vb::VirtualCamera* shown = second->activeVirtualCamera()) return shown->heading();
  // The ball cam comes before the current virtual camera; with neither of them the heading is 0.
  if (const BallCam* ballCam = _ballCam.get()) return ballCam->viewHeading();
  return _currentCam ? _currentCam->heading() : 0.0f;
}

void Gameplay_Driving::OnFeStart(bool doMusic) {
  // The upper bound is exclusive, so this draws spot 0 or 1. The draw holds for the whole next
  // match: the menu camera, the player's faceoff place and PlaceCar's choices for the others all
  // start from it.
  _userFaceoffIdx = vb::Random::Range(0, 2);
  // The camera is switched before it is aimed, because AimCameraAt works on whichever camera is
  // current.
  SetCurrentCamera(_mainMenuCamera.get());
  if (vb::Transform* spot = userFaceoffPosition()) AimCameraAt(*spot);
  for (const vb::Ref<Car>& car : _availableCars)
    if (car) car->ResetForFE();
  if (UI* ui = Game::ui()) ui->OpenMainMenu(doMusic);
}

// ---- cameras ----

void Gameplay_Driving::SetCurrentCamera(vb::VirtualCamera* newCam) {
  // Exactly one camera of `_cams` is left active. Passing null, or a camera that is not in the
  // list, turns all of them off.
  _currentCam = newCam;
  for (const vb::Ref<vb::VirtualCamera>& cam : _cams)
    if (cam) cam->entity().SetActive(cam.get() == newCam);
}

void Gameplay_Driving::AimCameraAt(vb::Transform& target) {
  vb::VirtualCamera* cam = _currentCam.get();
  if (!cam) return;
  cam->follow = target;
  cam->lookAt = target;
}

vb::Sequence Gameplay_Driving::SwitchToMainCamTargets() {
  // DoFaceoff stops this wait and starts a new one when another faceoff comes first.
  co_await vb::WaitSeconds(FACEOFF_CAMERA_HOLD_SECS);
  SetCurrentCamera(_gameplayCamera.get());
  // The sequence drops its own handle as it ends, so a later faceoff does not try to stop one that
  // has finished.
  _switchToMainCamTargets = {};
}

// ---- match start ----

int Gameplay_Driving::league() const {
  // A quick match brings its own league and leaves the ladder out of it; without a ladder the
  // league is 0.
  if (_quickMatch) return _quickMatch->league;
  Tournament* ladder = Ladder();
  return ladder ? ladder->currentLevel() : 0;
}

int Gameplay_Driving::matchSeconds() const { return _quickMatch ? _quickMatch->seconds() : _gameSeconds; }

void Gameplay_Driving::StartGame() {
  Car* user = _userCar.get();
  if (SoundManager* sound = Game::sound()) sound->PlayClick();
  Game::adManager().HideBannerAd();
  const int matchLeague = league();
  const std::string carName = user ? user->_settings.name : std::string();
  const int carLevel = user ? user->userLevel() : 0;
  vb::Analytics::GameStart({{"League", matchLeague}, {"Car", carName}, {"CarLevel", carLevel}});
  vb::SocialSdk::current().LogAppEvent("Round_Started", 1.0f, {{"League", matchLeague}});
  if (user) {
    // Both sides' colours come from the player's car settings, so the opponents' colour depends on
    // the car the player chose, not on the cars drawn against it.
    const vb::Color userColor = user->_settings._userColor;
    const vb::Color cpuColor = user->_settings._cpuColor;
    _overlayColorCpu = cpuColor;
    _overlayColorUser = userColor;
    // The teammate's tag wears the player's colour at 85 percent brightness: a red of 1 becomes
    // 0.85, with alpha kept at 1.
    _overlayColorTeammate = {0.85f * userColor.r, 0.85f * userColor.g, 0.85f * userColor.b, 1};
    if (_userScoreText) _userScoreText->SetColor(userColor);
    if (_cpuScoreText) _cpuScoreText->SetColor(cpuColor);
    if (_userScoreBox) _userScoreBox->SetColor(userColor);
    if (_cpuScoreBox) _cpuScoreBox->SetColor(cpuColor);
  }
  // A change that the phase rules do not allow is logged by SetPhase, and then no start sequence
  // is launched.
  if (!SetPhase(eMatchPhase::Preparing)) return;
  StartSequence(Do_StartGame());
}

void Gameplay_Driving::HideMatchOverlays() {
  if (UI* ui = Game::ui()) SetActive(ui->_scoreboardObj, false);
  if (_userScoreBox) _userScoreBox->Hide();
  if (_cpuScoreBox) _cpuScoreBox->Hide();
  SetAllActive(_firstTutorialObjs, false);
  SetAllActive(_secondTutorialObjs, false);
  SetActive(_joystickTutorial, false);
}

void Gameplay_Driving::ShowTouchControls() {
  // Exactly one of the two control sets ends up shown, since both calls below hang on the same
  // flag.
  const bool buttons = _controlMode == eControlMode::Buttons;
  SetAllActive(_touchButtonObjs, buttons);
  SetActive(_touchStickObj, !buttons);
}

vb::Sequence Gameplay_Driving::Do_StartGame() {
  // Clears what the last match may have left on the screen before anything new is shown.
  HideMatchOverlays();
  AdManager& ads = Game::adManager();
  // Ads between matches belong to ladder play; a quick match goes straight on.
  if (!_quickMatch && ads.isTimeForInterstitial()) ads.ShowInterstitialAd();
  // The tags still carry the last match's names. TagCars fills them anew, and the first live
  // faceoff turns them back on.
  for (const std::vector<vb::Ref<NameOverlay>>* tags : NameTagSets())
    for (const vb::Ref<NameOverlay>& tag : *tags)
      if (tag) tag->entity().SetActive(false);
  co_await vb::NextFrame();
  while (ads.isInterstitialShowing()) co_await vb::NextFrame();

  ShowTouchControls();
  UI* ui = Game::ui();
  // The UI moves the car to its place first, and the sequence then turns it there.
  // DoFaceoff(false) later leaves the player's car where these two steps put it.
  if (ui) ui->MoveUserCarToFaceoff();
  co_await RotateUserCarForFaceoff();

  BigTutorial* tutorial = ui ? ui->_bigTutorial.get() : nullptr;
  _tutorialShown = false;
  // The full tutorial is for players without a win who steer with buttons. When it has been shown,
  // both the joystick hint and the hint pages are left out after kick-off.
  if (ui && tutorial && _userCar && ui->numWins() == 0 && _controlMode == eControlMode::Buttons) {
    tutorial->Show(*_userCar);
    _tutorialShown = true;
  }
  co_await vb::NextFrame();
  while (tutorial && tutorial->entity().activeInHierarchy()) co_await vb::NextFrame();

  // Cars, teams, cameras and the clock text are all set here, so the countdown runs over a
  // finished scene in which the cars are still switched off.
  SetUpMatch();
  co_await vb::WaitSeconds(0.5);

  for (int n = 3; n >= 1; --n) {
    ShowMessage(_quickMsg, std::to_string(n), WHITE);
    // The events count 3, 2, 1 and then 0 for the start word, each number standing for a second
    // and the start word for half of one.
    Raise({.type = eMatchEvent::Countdown, .value = n});
    co_await vb::WaitSeconds(1);
  }
  ShowMessage(_quickMsg, LocalizationUtil::GetString("GO"), GREEN);
  Raise({.type = eMatchEvent::Countdown, .value = 0});
  co_await vb::WaitSeconds(0.5);

  // The phase has to change before play begins: OnGoalScored turns goals away outside regulation
  // and overtime, and the arena check runs only in those two phases.
  SetPhase(eMatchPhase::Regulation);
  KickOff(true);
  // The clock is a sequence of its own, so it ticks on while this one may still be waiting for the
  // hint pages.
  StartSequence(DoClock());
  if (!_tutorialShown && _controlMode == eControlMode::Joystick)
    SetActive(_joystickTutorial, true);
  else if (!_tutorialShown)
    co_await ShowHintPages();
  // Comes last, so the scoreboard stays hidden until the hint pages are through; in the other
  // cases it appears right at kick-off.
  if (ui) SetActive(ui->_scoreboardObj, true);
}

vb::Sequence Gameplay_Driving::ShowHintPages() {
  SetAllActive(_firstTutorialObjs, true);
  TransitionAll(_firstTutorialObjs, true);
  co_await vb::WaitSeconds(HINT_PAGE_SECS);
  // The first page fades out while the second comes in; its entities are not switched off here but
  // by HideMatchOverlays.
  TransitionAll(_firstTutorialObjs, false);
  SetAllActive(_secondTutorialObjs, true);
  TransitionAll(_secondTutorialObjs, true);
  co_await vb::WaitSeconds(HINT_PAGE_SECS);
  TransitionAll(_secondTutorialObjs, false);
}

vb::Sequence Gameplay_Driving::RotateUserCarForFaceoff() {
  vb::Transform* spot = userFaceoffPosition();
  if (!spot) co_return;
  // The car is fetched anew each frame, so the turn simply ends if it goes away during a wait.
  while (Car* car = _userCar.get()) {
    const vb::Quat target = spot->rotation();
    const vb::Quat now = car->transform().rotation();
    if (now == target) break;
    // One full turn per second whatever the frame rate: at 60 frames a second that is 6 degrees a
    // frame, and a quarter turn takes about 0.25 s.
    car->transform().SetRotation(vb::Quat::RotateTowards(now, target, 360 * vb::Time::deltaTime()));
    co_await vb::NextFrame();
  }
}

void Gameplay_Driving::SetUpMatch() {
  SetPhase(eMatchPhase::Countdown);
  _remainingTime = static_cast<float>(matchSeconds());
  // No real key is negative, so the first UpdateClockLabel of the match is sure to write the
  // label.
  _shownClockTenths = -1;
  if (vb::Label* clock = _clockText.get()) clock->SetText(ClockText(_remainingTime));
  if (_userScoreBox) _userScoreBox->Hide();
  if (_cpuScoreBox) _cpuScoreBox->Hide();

  Car* user = _userCar.get();
  if (!user) {
    vb::Log::Error(LOG_TAG, "no player's car to start a match with");
    return;
  }
  // Has to come before PrepareUserCar and TagCars: both hand out MatchForCars, which copies the
  // skill ranges set here.
  ApplyDifficulty(league());
  // A debug level of 0 or more replaces the player's own level, and with it the level the other
  // cars are drawn around.
  const int level = _debugUserCarLevel >= 0 ? _debugUserCarLevel : user->userLevel();
  PrepareUserCar(level);

  // Everything below is built from empty lists. DrawLeagueCar treats a car in `_cars` as taken, so
  // entries from the last match would block their cars from being drawn.
  _cars.clear();
  _carNames.clear();
  _secondPlayerCar = nullptr;
  _userTeamCars.clear();
  _cpuTeamCars.clear();
  // The position in this list carries meaning: 0 is the player, 1 the teammate, 2 and 3 the
  // opponents. Name tags, crash effects and goal credits go by the same index.
  _cars.emplace_back(user);
  _userGoals = _cpuGoals = 0;
  UpdateScoreboard();

  vb::Transform* ball = _ball ? &_ball->transform() : nullptr;
  _mainTargets = {{user->transform(), 1, 2}, {ball, 0.8f, 2}};
  // Only the ball for now; TagCars appends each car, which is why the target groups are given
  // their lists after it.
  _faceoffTargets = {{ball, 0.8f, 2}};
  // Fills `_cars` and each car's attack direction, which TagCars then uses to sort the teams.
  DrawOtherCars(level);
  // Two players share the play camera: it frames both their cars and the ball, within its usual pull-out.
  if (Car* second = _secondPlayerCar.get()) {
    _mainTargets.push_back({second->transform(), 1, 2});
    AttachArrow(*second, _secondPlayerArrow, _secondPlayerArrowTemplate);
  }
  // Must run before DoFaceoff, which finds teammates through the team lists filled here.
  TagCars();
  if (_camTargetGroup) _camTargetGroup->targets = _mainTargets;
  if (_faceoffTargetGroup) _faceoffTargetGroup->targets = _faceoffTargets;

  SetCurrentCamera(_faceoffCamera.get());
  // False sets up a still scene: cars are placed and shown but not enabled, and the faceoff camera
  // stays until the first live kick-off.
  DoFaceoff(false);
  Raise({.type = eMatchEvent::SetUp});
}

void Gameplay_Driving::ApplyDifficulty(int league) {
  const Tournament* ladder = Ladder();
  const LeagueDifficulty* difficulty = ladder ? ladder->GetDifficulty(league) : nullptr;
  // Without a ladder or an entry for this league the skill ranges and assist chances keep the
  // values they had.
  if (!difficulty) return;
  const bool championship = !_quickMatch && ladder->isChampionshipGame();
  // The championship ranges apply only when the match is the ladder's championship game and the
  // league defines them; otherwise the league's usual ones do.
  const SkillRanges& skill = championship && difficulty->championshipSkill ? *difficulty->championshipSkill : difficulty->skill;
  _aiUpdateRangeBad = skill.bad;
  _aiUpdateRangeStandard = skill.standard;
  _aiUpdateRangeGood = skill.good;
  _smartOpponentSkill = difficulty->smart;
  // Asks for the driver kind of the opponents' side, because the assists depend on who drives
  // against the player.
  const bool smartOpponents = ComputerDriverForSide(true) == eDriverKind::Smart;
  // The three chances are taken as one set, either all from the smart-opponent assists or all from
  // the league's plain values.
  const LeagueDifficulty::Assists assists =
      smartOpponents && difficulty->assistsAgainstSmart
          ? *difficulty->assistsAgainstSmart
          : LeagueDifficulty::Assists{difficulty->assistUser, difficulty->assistTeammate, difficulty->assistCpu};
  if (Ball* ball = _ball.get()) {
    ball->_assistChance_User = assists.user;
    ball->_assistChance_Teammate = assists.teammate;
    ball->_assistChance_CpuTeam = assists.cpu;
  }
}

void Gameplay_Driving::PrepareUserCar(int level) {
  Car& user = *_userCar;
  // A positive direction marks the player's team, a negative one the opponents; team lists,
  // colours and driver choice are all read from this sign.
  user.SetAttackDir(1);
  user._isHuman = true;
  user._autoPilot = _autoPilot; // before it is enabled, which starts its computer driver
  // The match data is set before the entity is activated, so it is in place when the car wakes.
  user._match = MatchForCars();
  user.entity().SetActive(true);
  AttachArrow(user, _userArrow, _userArrowTemplate);
  if (!_crashFx.empty()) user._crashFx = _crashFx[0];
  user.InitForLevel(level);
}

void Gameplay_Driving::AttachArrow(Car& car, vb::Ref<vb::Entity>& arrow, const vb::EntityTemplate& pattern) {
  // The arrow is made from its template on first use and then kept for later matches, where it is
  // only moved to the car in question.
  if (!arrow && pattern) arrow = pattern.Instantiate();
  vb::Entity* made = arrow.get();
  if (!made) return;
  made->SetActive(true);
  made->transform().SetParent(&car.transform(), false);
  // The local place and turn are reset after the change of parent, so the arrow sits at the car's
  // origin whatever car it hung on before.
  made->transform().SetLocalPosition(vb::Vec3::zero());
  made->transform().SetLocalRotation(vb::Quat::identity());
  car._aimArrow = made->transform();
}

void Gameplay_Driving::DetachArrow(const vb::Ref<Car>& car, const vb::Ref<vb::Entity>& arrow) {
  // Hidden, not destroyed, so that AttachArrow can use it again; the car forgets it so it no
  // longer aims with it.
  if (vb::Entity* made = arrow.get()) made->SetActive(false);
  if (car) car->_aimArrow = nullptr;
}

int Gameplay_Driving::DrawOpponentLevel(int league, int userLevel, int maxLevel) {
  // Without a spread set by the league, leagues 0 to 2 use 1, leagues 3 and 4 use 2, and later
  // ones 3.
  return DrawOpponentLevel(league, userLevel, maxLevel, league < 3 ? 1 : league < 5 ? 2 : 3);
}

int Gameplay_Driving::DrawOpponentLevel(int league, int userLevel, int maxLevel, int spread) {
  // The upper bound is exclusive: a player at level 4 with a spread of 2 meets levels 3, 4 or 5.
  // At level 0 with a spread of 1 the draw is -1 or 0, and both end as 0.
  int level = std::max(0, vb::Random::Range(userLevel - 1, userLevel + spread));
  if (league == 0) level = 0;
  // The cap comes last, so a car is not set up above the levels it has, however strong the
  // player's car is.
  return std::min(level, maxLevel);
}

Car* Gameplay_Driving::DrawLeagueCar(const std::vector<vb::Ref<Car>>& pool, const Car* reserved) {
  // A car is free when it exists, is not yet in this match and is not being kept for the second
  // player.
  const auto free = [this, reserved](const Car* car) { return car && car != reserved && !Contains(_cars, car); };
  const auto usable = [free](const std::vector<vb::Ref<Car>>& cars) {
    return std::any_of(cars.begin(), cars.end(), [free](const vb::Ref<Car>& c) { return free(c.get()); });
  };
  const std::vector<vb::Ref<Car>>* list = &pool;
  if (!usable(pool)) {
    vb::Log::Warning(LOG_TAG, "the league's car pool has too few cars for a match; drawing from every car");
    list = &_availableCars;
    // Null only when the full list has no free car either; the caller then stops filling the
    // match.
    if (!usable(_availableCars)) return nullptr;
  }
  // Draw again while the pick is taken (at least one pick is free, so this ends).
  for (;;) {
    Car* pick = (*list)[vb::Random::Range(0, static_cast<int>(list->size()))].get();
    if (free(pick)) return pick;
  }
}

void Gameplay_Driving::DrawOtherCars(int userLevel) {
  const int matchLeague = league();
  Tournament* ladder = Ladder();
  static const std::vector<vb::Ref<Car>> NO_POOL;
  const std::vector<vb::Ref<Car>>& pool = ladder ? ladder->GetAvailableCars(matchLeague) : NO_POOL;
  // The second player's own car is kept for them while the others are drawn.
  Car* const secondPlayersCar = SecondPlayerIndex() >= 0 ? SecondPlayersChoice() : nullptr;
  // The size before adding is the index the next car will get, which is how the second player's
  // slot is recognised.
  while (_cars.size() < 4) {
    const bool secondPlayers = static_cast<int>(_cars.size()) == SecondPlayerIndex();
    Car* chosen = secondPlayers ? secondPlayersCar : nullptr;
    // When the second player's choice cannot be used, their slot gets a drawn car like the others,
    // and that car still becomes theirs.
    Car* car = chosen ? chosen : DrawLeagueCar(pool, secondPlayersCar);
    if (!car) {
      vb::Log::Error(LOG_TAG, "fewer than four cars in the game scene; the match plays short-handed");
      return;
    }
    _cars.emplace_back(car);
    // The car is already in the list here: the second entry is the teammate and attacks in the
    // player's direction, the third and fourth attack the other way.
    car->SetAttackDir(_cars.size() < 3 ? 1.0f : -1.0f);
    const LeagueDifficulty* difficulty = ladder ? ladder->GetDifficulty(matchLeague) : nullptr;
    if (chosen)
      car->InitForLevel(std::max(0, chosen->userLevel()));
    else
      car->InitForLevel(difficulty
                            ? DrawOpponentLevel(matchLeague, userLevel, car->_settings.maxLevel, difficulty->opponentLevelSpread)
                            : DrawOpponentLevel(matchLeague, userLevel, car->_settings.maxLevel));
    const size_t index = _cars.size() - 1;
    // The opponents of league 0 are weakened further, except for one that the second player
    // drives.
    if (secondPlayers)
      _secondPlayerCar = car;
    else if (car->attackDir() < 0 && matchLeague == 0)
      car->MakeReallyBad();
    // Effects are matched by place in the match, not by car; a list shorter than the cars leaves
    // the later ones with what they had.
    if (index < _crashFx.size()) car->_crashFx = _crashFx[index];
  }
}

Car* Gameplay_Driving::SecondPlayersChoice() {
  if (!_quickMatch) return nullptr;
  const int index = _quickMatch->secondCarIdx;
  Car* car =
      index >= 0 && index < static_cast<int>(_availableCars.size()) ? _availableCars[static_cast<size_t>(index)].get() : nullptr;
  // The same car cannot play twice: if the second player picked the one the first already drives,
  // the choice is dropped and a car is drawn instead.
  if (!car || Contains(_cars, car)) return nullptr;
  return car;
}

eDriverKind Gameplay_Driving::StoredComputerPlayers() {
  // Only a stored 1 means the smart driver; with nothing stored the value is 0, the classic one.
  return vb::Prefs::GetIntInRange(COMPUTER_PLAYERS, 0, 0, 1) == 1 ? eDriverKind::Smart : eDriverKind::Classic;
}

void Gameplay_Driving::StoreComputerPlayers(eDriverKind kind) {
  vb::Prefs::SetInt(COMPUTER_PLAYERS, static_cast<int>(kind));
  vb::Prefs::Save();
}

int Gameplay_Driving::SecondPlayerIndex() const {
  // The cars are drawn in order: the player's, the teammate, then the two opponents.
  switch (playMode()) {
  case ePlayMode::Together:
    return 1;
  case ePlayMode::Versus:
    return 2;
  default:
    return -1;
  }
}

// Compared by address, so without a second player only the first car can match.
bool Gameplay_Driving::isPlayerCar(const Car& car) const { return &car == _userCar.get() || &car == _secondPlayerCar.get(); }

eDriverKind Gameplay_Driving::DriverFor(const Car& car) const {
  // Player cars have a driver kind of their own, for when the auto pilot drives them; the others
  // go by their side.
  return isPlayerCar(car) ? _userAutoDriver : ComputerDriverFor(car);
}

eDriverKind Gameplay_Driving::ComputerDriverFor(const Car& car) const { return ComputerDriverForSide(car.attackDir() < 0); }

eDriverKind Gameplay_Driving::ComputerDriverForSide(bool opponent) const {
  // A choice made for the side wins. After it, opponents in a quick match follow that match's
  // setting, and anything still open falls back to the stored preference.
  const std::optional<eDriverKind>& choice = opponent ? _opponentDriverChoice : _teammateDriverChoice;
  if (!choice && opponent && _quickMatch) return _quickMatch->opponents;
  return choice.value_or(StoredComputerPlayers());
}

CarMatch Gameplay_Driving::MatchForCars() const {
  const Tournament* ladder = Ladder();
  CarMatch match;
  match.league = league();
  match.isChampionshipGame = !_quickMatch && ladder && ladder->isChampionshipGame();
  // The ranges are copied into the result, so cars that were given it earlier do not follow a
  // later ApplyDifficulty and need a new one.
  match.skillRanges = {_aiUpdateRangeBad, _aiUpdateRangeStandard, _aiUpdateRangeGood};
  if (Ball* ball = _ball.get()) match.ballBody = ball->body();
  match.events = _events;
  return match;
}

void Gameplay_Driving::TagCars() {
  UI* ui = Game::ui();
  Car* user = _userCar.get();
  // The player's car is used unchecked here; SetUpMatch returns before this call when there is
  // none.
  const vb::Color userColor = user->_settings._userColor;
  const vb::Color cpuColor = user->_settings._cpuColor;
  std::vector<std::string> names;
  // The player's name goes in first, so no computer driver is drawn with it while draws last.
  if (ui) names.push_back(ui->userName());
  const CarMatch match = MatchForCars();
  for (size_t i = 0; i < _cars.size(); ++i) {
    Car& car = *_cars[i];
    const bool isUser = &car == user;
    const bool isPlayer = isPlayerCar(car);
    car._match = match;
    car._isHuman = isPlayer;
    car._playerNumber = isPlayer && !isUser ? 1 : 0;
    car._autoPilot = isPlayer && _autoPilot;
    // Depends on the attack direction through the car's side, so directions must be set before the
    // cars are tagged.
    car._driverKind = DriverFor(car);
    // Clears what the smart driver kept from an earlier match. Only opponents then get the
    // league's skill; a teammate keeps the defaults.
    car._smartDriver = {};
    if (car.attackDir() < 0) car._smartDriver.skill = _smartOpponentSkill;
    // Levels count from 0 inside the game and from 1 on the tag, so level 0 reads as 1.
    const std::string suffix =
        LEVEL_LINE_OPEN + LocalizationUtil::GetStringWithParams("CAR_SELECT_LEVEL", {std::to_string(car._level + 1)}) + "</size>";
    std::string name;
    if (ui && isUser)
      name = ui->userName();
    else if (ui)
      name = isPlayer ? LocalizationUtil::GetString("PLAYER_TWO") : DrawFreshName(*ui, names);
    if (!isUser) names.push_back(name);
    // One entry per car, even an empty one without a UI, so that the scorer's index in a goal
    // record finds its name here.
    _carNames.push_back(name);
    vb::Color tagColor = cpuColor;
    if (car.attackDir() > 0) {
      _userTeamCars.emplace_back(car);
      car.SetColor(userColor);
      tagColor = isUser ? _overlayColorUser : _overlayColorTeammate;
    } else {
      _cpuTeamCars.emplace_back(car);
      car.SetColor(cpuColor);
    }
    // With two players each player's tag wears that player's colour, the colour of the arrow under the car.
    if (_secondPlayerCar && isPlayer) tagColor = _playerColors[isUser ? 0 : 1];
    // The tag with the car's index is used in each set; a car beyond the end of a set has no tag
    // there.
    for (const std::vector<vb::Ref<NameOverlay>>* tags : NameTagSets())
      if (NameOverlay* tag = i < tags->size() ? (*tags)[i].get() : nullptr) tag->Init(car.transform(), name + suffix, tagColor);
    _faceoffTargets.push_back({car.transform(), 1, FACEOFF_CAR_ROOM});
  }
}

std::array<const std::vector<vb::Ref<NameOverlay>>*, 2> Gameplay_Driving::NameTagSets() const {
  // These point at the members themselves, so callers always work on the present tags, player
  // one's view first.
  return {&_nameOverlays, &_secondViewNameOverlays};
}

// ---- faceoff ----

void Gameplay_Driving::DoFaceoff(bool enableCars) {
  SetCurrentCamera(_faceoffCamera.get());
  // Ball and cars get the same flag, so both stay held through the countdown and come alive
  // together at kick-off.
  if (Ball* ball = _ball.get()) ball->ResetForFaceoff(enableCars);
  const int p = _userFaceoffIdx;
  Car* user = _userCar.get();
  if (enableCars) {
    if (user && p < static_cast<int>(_userFaceoffPositions.size()) && _userFaceoffPositions[p])
      user->SetToPosition(*_userFaceoffPositions[p]);
    // The tags flash up and fade at every live faceoff: one faded by the last faceoff is still active,
    // and only a fresh activation brings a faded entity back.
    for (const std::vector<vb::Ref<NameOverlay>>* tags : NameTagSets())
      for (const vb::Ref<NameOverlay>& tag : *tags) {
        if (!tag) continue;
        tag->entity().SetActive(false);
        tag->entity().SetActive(true);
        vb::TransitionAnimator::TransitionOut(tag->entity());
      }
  }
  // Minus one means no opponent is placed yet. PlaceCar writes the spot left for the second
  // opponent into it, so it has to live outside the loop.
  int cpuSpot = -1;
  for (const vb::Ref<Car>& ref : _cars) {
    Car* car = ref.get();
    if (!car) continue;
    car->entity().SetActive(true);
    car->SetEnabled(enableCars);
    const std::vector<vb::Ref<Car>>& team = car->attackDir() > 0 ? _userTeamCars : _cpuTeamCars;
    // Cleared first, so a car alone on its team has no teammate left over from an earlier match.
    car->_teammate = nullptr;
    for (const vb::Ref<Car>& mate : team)
      if (mate && mate.get() != car) {
        car->_teammate = mate;
        break;
      }
    // The player's car has been dealt with above; PlaceCar works out the remaining spots from
    // where it stands.
    if (car != user) PlaceCar(*car, cpuSpot, p);
    if (enableCars) {
      // A hold still running from an earlier faceoff is stopped, or it would cut to the gameplay
      // camera before this one's three seconds are up.
      StopSequence(_switchToMainCamTargets);
      _switchToMainCamTargets = StartSequence(SwitchToMainCamTargets());
    }
  }
}

void Gameplay_Driving::PlaceCar(Car& car, int& cpuSpot, int userSpot) {
  // The teammate takes the spot the player left. With the player on 0 the teammate gets 1, the
  // first opponent 1 and the second 0; with the player on 1 the teammate gets 0, the first
  // opponent 0 and the second 1.
  int index = 1 - userSpot;
  const std::vector<vb::Ref<vb::Transform>>* spots = &_userFaceoffPositions;
  if (car.attackDir() < 0) {
    spots = &_cpuFaceoffPositions;
    if (cpuSpot < 0) {
      index = userSpot >= 1 ? 0 : 1;
      cpuSpot = userSpot >= 1 ? 1 : 0;
    } else {
      index = cpuSpot;
    }
  }
  // When the content has no such spot the car stays where it is.
  if (index >= 0 && index < static_cast<int>(spots->size()) && (*spots)[index]) car.SetToPosition(*(*spots)[index]);
}

void Gameplay_Driving::KickOff(bool first) {
  DoFaceoff(true);
  // The value tells the opening kick-off (0) from faceoffs after a goal or a lost ball (1).
  Raise({.type = eMatchEvent::KickOff, .value = first ? 0 : 1});
}

void Gameplay_Driving::FixedUpdate() {
  Ball* ball = _ball.get();
  if (!isPlaying() || !ball) return;
  // Roles are dealt again at every physics step, team by team, from where the ball is now.
  for (const std::vector<vb::Ref<Car>>* team : {&_userTeamCars, &_cpuTeamCars}) {
    std::array<Car*, 2> cars{};
    size_t count = 0;
    bool smart = false;
    for (const vb::Ref<Car>& car : *team)
      if (Car* c = car.get(); c && count < cars.size()) {
        cars[count++] = c;
        // One computer-driven car with the smart driver is enough for its team to get roles, and
        // the player's own car is passed along with it.
        smart = smart || (c->isCpuDriven() && c->_driverKind == eDriverKind::Smart);
      }
    if (smart) SmartDriver::AssignRoles(std::span<Car* const>(cars.data(), count), ball->transform().position());
  }
}

void Gameplay_Driving::LateUpdate() {
  // Goal pauses are left out, since they end in a faceoff or the result anyway and the ball may
  // lie anywhere until then.
  if (_phase == eMatchPhase::Regulation || _phase == eMatchPhase::Overtime) CheckBallInArena();
}

void Gameplay_Driving::CheckBallInArena() {
  Ball* ball = _ball.get();
  if (!ball || !ball->entity().activeSelf()) return;
  const vb::Vec3 p = ball->transform().position();
  // There is no limit upwards. The test asks whether the ball is inside, so a position that is not
  // a number fails it and leads to a faceoff as well.
  if (std::fabs(p.x) <= Pitch::OUT_X && std::fabs(p.z) <= Pitch::OUT_Z && p.y >= Pitch::OUT_BELOW) return;
  vb::Log::Warning(LOG_TAG, "the ball left the arena at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                                std::to_string(p.z) + "); faceoff");
  // Score and phase stay as they are, and the clock runs on through this faceoff.
  KickOff(false);
}

// ---- clock, goals, result ----

bool Gameplay_Driving::SetPhase(eMatchPhase next) {
  // Asking for the current phase counts as success and changes nothing, so callers may repeat a
  // request.
  if (next == _phase) return true;
  if (!IsLegalPhaseChange(_phase, next)) {
    vb::Log::Error(LOG_TAG, std::string("refused the match phase change ") + PhaseName(_phase) + " -> " + PhaseName(next) +
                                "; the phase stays " + PhaseName(_phase));
    return false;
  }
  _phase = next;
  // The overtime mark outlives the overtime phases so that ShowResult can report it; only the
  // start of the next match clears it.
  if (next == eMatchPhase::Preparing) _wentToOvertime = false;
  if (next == eMatchPhase::Overtime || next == eMatchPhase::OvertimeGoalPause) _wentToOvertime = true;
  return true;
}

bool Gameplay_Driving::isPlaying() const {
  // Goal pauses count as play, the countdown does not. The winning goal still counts until DoClock
  // or a leaving player freezes the match.
  switch (_phase) {
  case eMatchPhase::Regulation:
  case eMatchPhase::GoalPause:
  case eMatchPhase::Overtime:
  case eMatchPhase::OvertimeGoalPause:
  case eMatchPhase::WinningGoal:
    return true;
  default:
    return false;
  }
}

bool Gameplay_Driving::isDecided() const {
  // The winning goal belongs here and to isPlaying at once: the outcome stands, but the clock
  // sequence has yet to act on it.
  return _phase == eMatchPhase::WinningGoal || _phase == eMatchPhase::DecidedGoalPause || _phase == eMatchPhase::Decided;
}

bool Gameplay_Driving::isGoalPause() const {
  return _phase == eMatchPhase::GoalPause || _phase == eMatchPhase::OvertimeGoalPause || _phase == eMatchPhase::WinningGoal ||
         _phase == eMatchPhase::DecidedGoalPause;
}

void Gameplay_Driving::Raise(const MatchEvent& event) {
  if (MatchEvents* events = _events.get()) events->Raise(event);
}

void Gameplay_Driving::OnGoalScored(bool isUserGoal) {
  // The phase changes before the sequence starts, so a second report from the same ball finds a
  // pause and is ignored, and no goal counts twice.
  if (_phase == eMatchPhase::Regulation)
    SetPhase(eMatchPhase::GoalPause);
  else if (_phase == eMatchPhase::Overtime)
    SetPhase(eMatchPhase::OvertimeGoalPause);
  else
    return;
  StartSequence(HandleGoal(isUserGoal));
}

void Gameplay_Driving::AddGoal(bool isUserGoal) {
  int& goals = isUserGoal ? _userGoals : _cpuGoals;
  ++goals;
  // Set before HandleGoal goes on, which then leaves out the goal banner because the result
  // message is about to use the same place.
  if (goals >= _winScore) SetPhase(eMatchPhase::WinningGoal);
  UpdateScoreboard();
  // Place and speed are read now, while the ball is still where it scored; the faceoff resets it
  // later.
  const vb::Vec3 at = _ball ? _ball->transform().position() : vb::Vec3::zero();
  vb::RigidBody* body = _ball ? _ball->body() : nullptr;
  const float speed = body ? body->velocity().magnitude() : 0.0f;
  Raise({.type = eMatchEvent::Goal, .userTeam = isUserGoal, .value = goals, .point = at, .speed = speed});
}

void Gameplay_Driving::SetLabel(vb::Label* label, int& shown, int value) {
  // The last number written is remembered for each label, so the text is rebuilt only when the
  // score changes.
  if (!label || shown == value) return;
  shown = value;
  label->SetText(std::to_string(value));
}

void Gameplay_Driving::UpdateScoreboard() {
  SetLabel(_userScoreText.get(), _shownUserGoals, _userGoals);
  SetLabel(_cpuScoreText.get(), _shownCpuGoals, _cpuGoals);
}

vb::Sequence Gameplay_Driving::HandleGoal(bool isUserGoal) {
  // Taken before the pause, because the replay needs the moment of the goal and not the moment it
  // starts.
  const double scoredAt = vb::Time::timeAsDouble();
  // Raises the goal event, which has to happen before GoalBanner asks the statistics for the
  // latest goal.
  AddGoal(isUserGoal);
  if (!isDecided() && _userCar) {
    const CarSettings& s = _userCar->_settings;
    ShowMessage(_msg, GoalBanner(), isUserGoal ? s._userColor : s._cpuColor);
  }
  co_await vb::WaitSeconds(GOAL_PAUSE_SECS);
  // The clock may have moved the phase on meanwhile (overtime, or the result); the pause ends accordingly.
  const bool decided = _phase == eMatchPhase::DecidedGoalPause;
  if (_phase == eMatchPhase::GoalPause) {
    // The faceoff is set while the phase is still the pause, so a goal reported during the move
    // back would not count.
    KickOff(false);
    SetPhase(eMatchPhase::Regulation);
  } else if (_phase == eMatchPhase::OvertimeGoalPause) {
    KickOff(false);
    SetPhase(eMatchPhase::Overtime);
  }
  // The replay stops game time right here, after the faceoff is set: play then goes on from it exactly as it
  // would have without the replay. A decided match shows it before the result goes on.
  if (_replay && _replay->Begin(scoredAt))
    while (_replay && _replay->isBusy()) co_await vb::NextFrame();
  // DoClock waits for the phase to leave the decided pause, so this line is what lets the result
  // go on after the replay.
  if (decided) SetPhase(eMatchPhase::Decided);
}

InstantReplay* Gameplay_Driving::replay() const { return _replay.get(); }

bool Gameplay_Driving::isShowingReplay() const { return _replay && _replay->holdsInput(); }

std::string Gameplay_Driving::carName(int index) const {
  // Any index outside the list, such as a negative one for no scorer, gives an empty name.
  return index >= 0 && index < static_cast<int>(_carNames.size()) ? _carNames[static_cast<size_t>(index)] : std::string();
}

std::string Gameplay_Driving::GoalBanner() {
  std::string banner = LocalizationUtil::GetString("GOAL");
  MatchStats* stats = _stats.get();
  if (!stats) return banner;
  // The goal was raised only a moment ago in AddGoal, so the statistics are brought up to date
  // before the last record is read.
  stats->CatchUp();
  if (stats->goals().empty()) return banner;
  const MatchStats::GoalRecord& goal = stats->goals().back();
  std::string credit = carName(goal.scorer);
  // A negative index means that nobody assisted.
  if (goal.assist >= 0) credit += "  " + LocalizationUtil::GetStringWithParams("GOAL_ASSIST", {carName(goal.assist)});
  const std::string speed =
      LocalizationUtil::GetStringWithParams("GOAL_SPEED", {std::to_string(std::lround(goal.speed * MS_TO_KMH))});
  // Without a scorer's name only the speed line stands under the word.
  banner += BANNER_LINE_OPEN + (credit.empty() ? speed : credit + "\n" + speed) + "</size>";
  return banner;
}

std::string Gameplay_Driving::ClockText(float seconds) {
  // The time span of the remaining time, rounded to the millisecond; its components truncate.
  const long long ms = std::max(0LL, std::llround(static_cast<double>(seconds) * 1000.0));
  const long long totalSeconds = ms / 1000;
  // From ten seconds up the text is minutes and seconds, below that seconds and tenths: 75.4 reads
  // 1:15 and 9.96 reads 9.9. Rounding to milliseconds comes first, so 9.9996 already reads 0:10.
  if (totalSeconds >= 10)
    return std::to_string(totalSeconds / 60) + ":" + (totalSeconds % 60 < 10 ? "0" : "") + std::to_string(totalSeconds % 60);
  return std::to_string(totalSeconds % 60) + "." + std::to_string((ms % 1000) / 100);
}

void Gameplay_Driving::UpdateClockLabel() {
  // One key per distinct text: whole seconds from 10 s up, tenths below; the label is only rewritten
  // when the key changes.
  const long long ms = std::max(0LL, std::llround(static_cast<double>(_remainingTime) * 1000.0));
  // The two kinds of key cannot meet: 12.34 s gives 120 and the smallest key from ten seconds up
  // is 100, while 9.96 s gives 99, the largest below.
  const int key = ms >= 10000 ? static_cast<int>(ms / 1000) * 10 : static_cast<int>(ms / 100);
  vb::Label* clock = _clockText.get();
  if (!clock || key == _shownClockTenths) return;
  _shownClockTenths = key;
  clock->SetText(ClockText(_remainingTime));
}

vb::Sequence Gameplay_Driving::DoClock() {
  _remainingTime = static_cast<float>(matchSeconds());
  int mark = 5;
  // Ends when time runs out or a side reaches the winning score, whichever comes first.
  while (_remainingTime > 0 && !isDecided()) {
    const float prev = _remainingTime;
    _remainingTime = prev - vb::Time::deltaTime();
    UpdateClockLabel();
    // True in the one frame that crosses the mark: going from 5.01 to 4.99 announces 5 and makes 4
    // the next. After 1 the mark is 0 and nothing more is announced.
    if (prev > static_cast<float>(mark) && mark > 0 && _remainingTime <= static_cast<float>(mark)) {
      Raise({.type = eMatchEvent::ClockMark, .value = mark});
      ShowMessage(_quickMsg, std::to_string(mark), WHITE);
      --mark;
    }
    co_await vb::NextFrame();
  }
  if (_userGoals == _cpuGoals) {
    // When time runs out during the pause after an equaliser, the pause becomes its overtime twin,
    // and HandleGoal then resumes play in overtime.
    SetPhase(_phase == eMatchPhase::GoalPause ? eMatchPhase::OvertimeGoalPause : eMatchPhase::Overtime);
    Raise({.type = eMatchEvent::Overtime});
    const std::string overtime = LocalizationUtil::GetString("OVERTIME");
    ShowMessage(_quickMsg, overtime, OVERTIME_YELLOW);
    // The countdown loop is over, so nothing writes the clock label again and the word stays
    // through overtime.
    if (vb::Label* clock = _clockText.get()) clock->SetText(overtime);
    while (_userGoals == _cpuGoals) co_await vb::NextFrame();
  }
  ShowResult();
  // During a goal pause this leads to the decided pause, not straight to the end, which gives
  // HandleGoal time to show the replay.
  FreezeMatch();
  RecordOutcome(_userGoals > _cpuGoals);
  while (_phase == eMatchPhase::DecidedGoalPause) co_await vb::NextFrame();
  SetCurrentCamera(_mainMenuCamera.get());
  if (vb::Transform* spot = userFaceoffPosition()) AimCameraAt(*spot);
  // A limit in game time on the wait for the message, so the hand-over does not depend on its
  // animation.
  const double giveUpAt = vb::Time::timeAsDouble() + RESULT_MESSAGE_LIMIT_SECS;
  while (_msg && _msg->entity().activeSelf() && vb::Time::timeAsDouble() < giveUpAt) co_await vb::NextFrame();
  if (_msg && _msg->entity().activeSelf()) vb::Log::Warning(LOG_TAG, "the result message did not end by itself; handing over");
  co_await ShowResultScreen();
  HandOver(_userGoals > _cpuGoals);
}

void Gameplay_Driving::HandOver(bool win) {
  // Has to come before the quick match is cleared, because the league it reports is read from
  // there.
  ReportResult(win);
  DetachArrow(_userCar, _userArrow);
  DetachArrow(_secondPlayerCar, _secondPlayerArrow);
  // The match is closed before the UI hears of it, so its handlers no longer find one being
  // played.
  SetPhase(eMatchPhase::FrontEnd);
  UI* ui = Game::ui();
  // Remembered here, since the setting is gone by the time the UI is told which kind of match
  // ended.
  const bool quick = _quickMatch.has_value();
  _quickMatch.reset();
  if (!ui) return;
  if (quick)
    ui->OnQuickMatchOver(_userGoals, _cpuGoals);
  else
    ui->OnGameOver(win);
}

Car* Gameplay_Driving::PlayersCar(int player) const {
  if (player == 0) return _userCar.get();
  return player == 1 ? _secondPlayerCar.get() : nullptr;
}

int Gameplay_Driving::playersAtTheControls() const {
  if (!isPlaying()) return 0;
  int count = 0;
  for (int player = 0; player < 2; ++player)
    if (const Car* car = PlayersCar(player); car && car->_isHuman && !car->_autoPilot) ++count;
  return count;
}

void Gameplay_Driving::LeaveAsPlayer(int player) {
  Car* car = PlayersCar(player);
  if (!isPlaying() || !car || !car->_isHuman) return;
  // The last person at the controls ends the match by leaving; with two, only their own car
  // changes hands.
  if (playersAtTheControls() < 2) {
    LeaveMatch();
    return;
  }
  vb::Log::Info(LOG_TAG, "player " + std::to_string(player + 1) + " left; the computer drives their car on");
  // The car now gets the driver of its side, not the auto pilot's kind that DriverFor gives to
  // player cars.
  car->HandToComputer(ComputerDriverFor(*car));
  // Player two is gone from the machine too; player one stays its first player.
  if (player == 1) vb::PlayerDevices::current().DropSecond();
  if (player == 0)
    DetachArrow(_userCar, _userArrow);
  else
    DetachArrow(_secondPlayerCar, _secondPlayerArrow);
}

void Gameplay_Driving::LeaveMatch() {
  if (!isPlaying()) return;
  vb::Log::Info(LOG_TAG, "the player left the match: it counts as a loss");
  // The clock, a goal pause and the faceoff hold end here; the match stops where it stands.
  StopAllSequences();
  // The hold has been stopped with the others, so its handle is dropped too.
  _switchToMainCamTargets = {};
  FreezeMatch();
  SetPhase(eMatchPhase::Decided); // a goal pause's twin runs out at once
  HideMatchOverlays();
  SetCurrentCamera(_mainMenuCamera.get());
  if (vb::Transform* spot = userFaceoffPosition()) AimCameraAt(*spot);
  // Counts as a loss whatever the score, even when the leaving player was ahead.
  RecordOutcome(false);
  HandOver(false);
}

void Gameplay_Driving::RecordOutcome(bool win) {
  // Stored as soon as the match is decided: a run that ends on the result screen keeps it.
  UI* ui = Game::ui();
  // Quick matches leave the ladder's record untouched.
  if (ui && !_quickMatch) ui->RecordResult(win);
}

vb::Sequence Gameplay_Driving::ShowResultScreen() {
  // Looked up once and kept; a scene without a result screen ends the sequence at once and the
  // hand-over follows.
  if (!_resultScreen) _resultScreen = vb::World::Current().FindFirst<ResultScreen>();
  vb::Ref<ResultScreen> screen = _resultScreen;
  if (!screen) co_return;
  screen->Show(*this);
  // A player closes it; an unattended run lets it be seen a moment, and passes at once where nothing is seen.
  const double hold = vb::World::Current().hasView() ? screen->_unattendedSecs : 0;
  const double passAt = vb::Time::timeAsDouble() + hold;
  // The screen is tested again after each wait, as it may have been closed or removed in the
  // meantime.
  while (screen && screen->isShowing()) {
    if (_unattended && vb::Time::timeAsDouble() >= passAt) {
      screen->Continue();
      break;
    }
    co_await vb::NextFrame();
  }
}

void Gameplay_Driving::ShowResult() {
  const bool win = _userGoals > _cpuGoals;
  // Raised even without a player's car, so listeners learn the result when no message can be
  // shown; the value is 1 if the match went to overtime.
  Raise({.type = eMatchEvent::Result, .userTeam = win, .value = _wentToOvertime ? 1 : 0});
  if (!_userCar) return;
  const CarSettings& s = _userCar->_settings;
  if (win)
    ShowMessage(_msg, LocalizationUtil::GetString("VICTORY"), s._userColor);
  else
    ShowMessage(_msg, LocalizationUtil::GetString("DEFEAT"), s._cpuColor);
}

void Gameplay_Driving::FreezeMatch() {
  // A match stopped in a goal pause keeps a pause phase, so HandleGoal can still finish; otherwise
  // it is decided outright.
  SetPhase(isGoalPause() ? eMatchPhase::DecidedGoalPause : eMatchPhase::Decided);
  // An inactive ball also passes the arena check unnoticed, so no faceoff can follow.
  if (_ball) _ball->entity().SetActive(false);
  for (const vb::Ref<Car>& car : _cars)
    if (car) car->SetEnabled(false);
}

void Gameplay_Driving::ReportResult(bool win) {
  // Quick matches are reported too, under their own league.
  const int matchLeague = league();
  Car* user = _userCar.get();
  vb::Analytics::CustomEvent(win ? "Win" : "Loss", {{"UserScore", _userGoals},
                                                    {"CpuScore", _cpuGoals},
                                                    {"League", matchLeague},
                                                    {"Car", user ? user->_settings.name : std::string()},
                                                    {"CarLevel", user ? user->userLevel() : 0}});
  vb::SocialSdk::current().LogAppEvent(win ? "Round_Won" : "Round_Lost", 1.0f, {{"League", matchLeague}});
}

} // namespace Tovi
