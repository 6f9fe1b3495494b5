#include "app/UnattendedRun.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Prefs.h"
#include "game/cars/Car.h"
#include "game/frontend/BigTutorial.h"
#include "game/frontend/RewardScreen.h"
#include "game/frontend/SelectCar.h"
#include "game/frontend/UI.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/MatchEvents.h"
#include "game/match/MatchStats.h"
#include "game/match/Pitch.h"
#include "game/tournament/Tournament.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace vb {
namespace {

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

struct Totals {
  int wins = 0;
  int goals = 0;
  int ownGoals = 0;
  int smartOwnGoals = 0;
  double longestUntouched = 0;
  double simulated = 0;
  double longestEndBoardSpell = 0;
  double longestStop = 0;
  double userTeamExposed = 0; ///< summed over the matches
  double cpuTeamExposed = 0;
  double endBoardShare = 0;
  std::array<int, 4> touches{};
};

Totals Add(const std::vector<MatchRecord>& records) {
  Totals t;
  for (const MatchRecord& r : records) {
    t.wins += r.isWin() ? 1 : 0;
    t.goals += r.userGoals + r.cpuGoals;
    t.longestUntouched = std::max(t.longestUntouched, r.longestUntouched);
    t.simulated += r.seconds;
    t.ownGoals += r.ownGoals();
    t.smartOwnGoals += r.smartOwnGoals();
    t.longestEndBoardSpell = std::max(t.longestEndBoardSpell, r.longestEndBoardSpell);
    t.longestStop = std::max(t.longestStop, r.longestStop);
    t.userTeamExposed += r.userTeamExposed;
    t.cpuTeamExposed += r.cpuTeamExposed;
    t.endBoardShare += r.endBoardShare;
    for (size_t i = 0; i < t.touches.size(); ++i) t.touches[i] += r.touches[i];
  }
  return t;
}

double GoalsPerMatch(const std::vector<MatchRecord>& records, const Totals& t) {
  return records.empty() ? 0 : static_cast<double>(t.goals) / static_cast<double>(records.size());
}

double PerMatch(double total, const std::vector<MatchRecord>& records) {
  return records.empty() ? 0 : total / static_cast<double>(records.size());
}

double Speed(const Totals& t, double realSeconds) { return realSeconds > 0 ? t.simulated / realSeconds : 0; }

/// Folds the bits of a position into an FNV-1a hash.
void Fold(uint64_t& hash, const Vec3& v) {
  if (hash == 0) hash = 1469598103934665603ull;
  for (const float f : {v.x, v.y, v.z}) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    hash = (hash ^ bits) * 1099511628211ull;
  }
}

int IndexOf(const std::vector<Ref<Tovi::Car>>& cars, const Tovi::Car* car) {
  for (size_t i = 0; i < cars.size(); ++i)
    if (cars[i].get() == car) return static_cast<int>(i);
  return -1;
}

/// How strong a car is at its stored level: the sum of its three stat bars.
float Strength(const Tovi::Car& car) {
  const Tovi::CarSettings& s = car._settings;
  const int level = car.userLevel();
  return Tovi::SelectCar::StatValue(s.speedRange, car, level) + Tovi::SelectCar::StatValue(s.handlingRange, car, level) +
         Tovi::SelectCar::StatValue(s.boostRange, car, level);
}

} // namespace

int MatchRecord::ownGoals() const {
  return static_cast<int>(std::count_if(goals.begin(), goals.end(), [](const GoalRecord& g) { return g.ownGoal; }));
}

int MatchRecord::smartOwnGoals() const {
  return static_cast<int>(std::count_if(goals.begin(), goals.end(), [](const GoalRecord& g) { return g.ownGoal && g.bySmart; }));
}

void UnattendedRun::Awake() { entity().DontDestroyOnLoad(); }

bool UnattendedRun::FindGame() {
  // Searched for only until found (the boot scene has neither); then held.
  if (!_director) {
    _director = World::Current().FindFirst<Tovi::Gameplay_Driving>();
    if (_director) {
      _director->_autoPilot = _computerDrivesPlayer;
      _director->_unattended = true;
      _director->_userAutoDriver = _playerDriver;
      _director->_opponentDriverChoice = _opponents;
      _director->_teammateDriverChoice = _teammate;
      _director->_playMode = _playMode;
    }
  }
  if (!_ui) _ui = World::Current().FindFirst<Tovi::UI>();
  return _director && _ui;
}

void UnattendedRun::Update() {
  if (AdNetwork* ads = AdNetwork::current(); ads && ads->screen().fullScreen != AdScreen::FullScreen::None) {
    ads->CloseFullScreen(); // as a player does, once the close button is there
    return;
  }
  if (!FindGame()) return;
  Tovi::Gameplay_Driving& director = *_director;
  if (director.isMatchRunning()) {
    CloseTutorial(*_ui);
    WatchMatch(director);
    return;
  }
  if (_inMatch) {
    _inMatch = false;
    _current.userGoals = director._userGoals;
    _current.cpuGoals = director._cpuGoals;
    _current.overtime = director.isOvertime();
    _current.seconds = Time::timeAsDouble() - _matchStart;
    _records.push_back(_current);
    if (onMatchEnd) onMatchEnd(_current);
  }
  if (isFinished() || HandleScreens(*_ui)) return;
  Tovi::Tournament* ladder = _ui->_tournament.get();
  if ((ladder && ladder->isBusy()) || !_ui->_mainMenu || !_ui->_mainMenu->activeInHierarchy()) {
    _waitStart = -1;
    return;
  }
  if (ladder) HoldLeague(*ladder);
  if (!Waited()) return;
  if (_spends) Spend(*_ui);
  BeginRecord(ladder);
  _ui->OnPlayPressed();
}

void UnattendedRun::BeginRecord(Tovi::Tournament* ladder) {
  _current = {};
  _watch = {};
  _current.league = ladder ? ladder->currentLevel() : 0;
  _current.championship = ladder && ladder->isChampionshipGame();
  if (Tovi::Car* car = _director->_userCar.get()) {
    _current.car = car->_settings.name;
    _current.carLevel = car->userLevel();
  }
  if (Tovi::MatchEvents* events = _director->events()) _watch.eventSerial = events->lastSerial();
  _matchStart = Time::timeAsDouble();
  _inMatch = true;
}

void UnattendedRun::Spend(Tovi::UI& ui) {
  Tovi::Tournament* ladder = ui._tournament.get();
  if (Tovi::Car* car = ui.CarAt(ui._currentCarIdx)) {
    car->InitForLevel(car->userLevel());
    while (ladder && Tovi::SelectCar::CanBuyLevel(*car, ladder->numUserCoins())) Tovi::SelectCar::BuyLevel(*car);
  }
  int best = ui._currentCarIdx;
  for (int i = 0; i < ui.carCount(); ++i) {
    const Tovi::Car* car = ui.CarAt(i);
    const Tovi::Car* held = ui.CarAt(best);
    if (car && car->userLevel() >= 0 && (!held || Strength(*car) > Strength(*held))) best = i;
  }
  if (best == ui._currentCarIdx) return;
  ui._currentCarIdx = best;
  Prefs::SetInt(Tovi::UI::CURRENT_CAR_IDX, best);
  Prefs::Save();
  ui.MoveUserCarToMainMenu();
}

void UnattendedRun::WatchMatch(Tovi::Gameplay_Driving& director) {
  ReadEvents(director);
  Tovi::Ball* ball = director._ball.get();
  // A frame of no game time (a paused match) adds nothing, so a pause leaves the hash as it was.
  if (!director.isPlaying() || !ball || Time::deltaTime() <= 0) return;
  _current.longestUntouched = std::max(_current.longestUntouched, Time::timeAsDouble() - ball->lastPlayTime());
  for (const Ref<Tovi::Car>& car : director._cars)
    if (car) Fold(_current.stateHash, car->transform().position());
  Fold(_current.stateHash, ball->transform().position());
  WatchPlay(director, ball->transform().position(), Time::deltaTime());
}

void UnattendedRun::ReadEvents(Tovi::Gameplay_Driving& director) {
  const Tovi::MatchEvents* events = director.events();
  if (!events) return;
  for (const Tovi::MatchEvent& event : events->Since(_watch.eventSerial)) {
    _watch.eventSerial = event.serial;
    if (event.type == Tovi::eMatchEvent::KickOff) {
      _watch.endBoardSpell = 0;
      _watch.stopped = {};
      _watch.lastTouch = -1;
    } else if (event.type == Tovi::eMatchEvent::Touch) {
      const int index = IndexOf(director._cars, event.car.get());
      if (index < 0 || index >= static_cast<int>(_current.touches.size())) continue;
      ++_current.touches[static_cast<size_t>(index)];
      _watch.lastTouch = index;
      _watch.lastTouchSmart = event.car->isCpuDriven() && event.car->_driverKind == Tovi::eDriverKind::Smart;
      // Judged on the ball as it moved before the touch: the touch's own push does not count as heading in.
      const float ownLine = -event.car->attackDir() * Tovi::Pitch::HALF_LENGTH;
      const Vec3 p = _watch.ballPos, v = _watch.ballVelocity;
      _watch.lastTouchHeadingIn = Tovi::MatchStats::HeadingIntoGoal(p.x, p.z, v.x, v.z, ownLine, HEADING_IN_SECONDS);
    } else if (event.type == Tovi::eMatchEvent::Goal) {
      GoalRecord goal{_current.playSeconds, event.userTeam, _watch.lastTouch, false};
      const bool touchedByUserTeam = goal.lastTouch == 0 || goal.lastTouch == 1;
      goal.ownGoal = goal.lastTouch >= 0 && touchedByUserTeam != goal.userTeam && !_watch.lastTouchHeadingIn;
      goal.bySmart = goal.lastTouch >= 0 && _watch.lastTouchSmart;
      _current.goals.push_back(goal);
    }
  }
  Tovi::Ball* ball = director._ball.get();
  if (const vb::RigidBody* body = ball ? ball->body() : nullptr) {
    _watch.ballPos = body->position();
    _watch.ballVelocity = body->velocity();
  }
}

void UnattendedRun::WatchPlay(Tovi::Gameplay_Driving& director, const Vec3& ball, double dt) {
  const double before = _current.playSeconds;
  _current.playSeconds += dt;
  const auto share = [&](double& value, bool now) { value = (value * before + (now ? dt : 0)) / _current.playSeconds; };
  bool userGuarded = false, cpuGuarded = false;
  for (size_t i = 0; i < director._cars.size() && i < _watch.stopped.size(); ++i) {
    Tovi::Car* car = director._cars[i].get();
    if (!car) continue;
    const float z = car->transform().position().z;
    if (car->attackDir() > 0)
      userGuarded = userGuarded || z < ball.z;
    else
      cpuGuarded = cpuGuarded || z > ball.z;
    const vb::RigidBody* body = car->body();
    const Vec3 v = body ? body->velocity() : Vec3::zero();
    const bool still = v.x * v.x + v.z * v.z < STOP_SPEED * STOP_SPEED;
    _watch.stopped[i] = still ? _watch.stopped[i] + dt : 0;
    _current.longestStop = std::max(_current.longestStop, _watch.stopped[i]);
  }
  share(_current.userTeamExposed, !userGuarded);
  share(_current.cpuTeamExposed, !cpuGuarded);
  const bool atEndBoard = std::fabs(ball.z) > Tovi::Pitch::HALF_LENGTH - END_BOARD_REACH;
  share(_current.endBoardShare, atEndBoard);
  _watch.endBoardSpell = atEndBoard ? _watch.endBoardSpell + dt : 0;
  _current.longestEndBoardSpell = std::max(_current.longestEndBoardSpell, _watch.endBoardSpell);
}

void UnattendedRun::CloseTutorial(Tovi::UI& ui) {
  // As a player does, once its done button is there; the match waits for it.
  if (Tovi::BigTutorial* tutorial = ui._bigTutorial.get(); tutorial && tutorial->entity().activeSelf()) tutorial->CloseIfDone();
}

bool UnattendedRun::HandleScreens(Tovi::UI& ui) {
  Tovi::RewardScreen* reward = ui._rewardScreen.get();
  if (!reward || !reward->isShown()) return false;
  using State = Tovi::RewardScreen::State;
  const State state = reward->state();
  if ((state == State::Closed || state == State::Opened || state == State::OpenedWithOffer) && Waited()) {
    if (state == State::Closed)
      reward->OpenReward(1);
    else
      reward->CollectAndHide();
  }
  return true;
}

void UnattendedRun::HoldLeague(Tovi::Tournament& ladder) {
  if (_holdLeague < 0 || (_leagueHeld && ladder.currentLevel() == _holdLeague)) return;
  ladder.PlaceAt(_holdLeague, 0);
  _leagueHeld = true;
}

bool UnattendedRun::Waited() {
  const double now = Time::timeAsDouble();
  if (_waitStart < 0) _waitStart = now;
  if (now - _waitStart < _menuSeconds) return false;
  _waitStart = -1;
  return true;
}

std::string UnattendedRun::Line(int number, const MatchRecord& r) {
  return "match " + std::to_string(number) + ": " + std::to_string(r.userGoals) + "-" + std::to_string(r.cpuGoals) +
         (r.overtime ? ", overtime, " : ", regulation, ") + Fixed(r.seconds, 1) + " s";
}

std::string UnattendedRun::LeagueLines(const std::vector<MatchRecord>& records) {
  std::map<int, std::pair<int, int>> byLeague; // league -> (won, played)
  for (const MatchRecord& r : records) {
    byLeague[r.league].first += r.isWin() ? 1 : 0;
    ++byLeague[r.league].second;
  }
  std::string lines;
  for (const auto& [league, counts] : byLeague)
    lines += "league " + std::to_string(league + 1) + ": " + std::to_string(counts.first) + " of " +
             std::to_string(counts.second) + " won\n";
  return lines;
}

std::string UnattendedRun::Summary(const std::vector<MatchRecord>& records, double realSeconds) {
  const Totals t = Add(records);
  const int n = static_cast<int>(records.size());
  return "simulated " + std::to_string(n) + " matches: " + std::to_string(t.wins) + " won, " + std::to_string(n - t.wins) +
         " lost, " + Fixed(GoalsPerMatch(records, t), 2) + " goals per match, longest untouched ball " +
         Fixed(t.longestUntouched, 1) + " s, " + Fixed(Speed(t, realSeconds), 0) + "× real time\n" + std::to_string(t.ownGoals) +
         " own goals (" + std::to_string(t.smartOwnGoals) + " by Smart drivers), no car goal-side " +
         Fixed(100 * PerMatch(t.userTeamExposed, records), 0) + "% (user team) " +
         Fixed(100 * PerMatch(t.cpuTeamExposed, records), 0) + "% (CPU team), ball at an end board " +
         Fixed(100 * PerMatch(t.endBoardShare, records), 0) + "% (longest " + Fixed(t.longestEndBoardSpell, 1) +
         " s), longest stop " + Fixed(t.longestStop, 1) + " s";
}

namespace {

nlohmann::json GoalsJson(const MatchRecord& r) {
  nlohmann::json goals = nlohmann::json::array();
  for (const GoalRecord& g : r.goals)
    goals.push_back(
        {{"time", g.time}, {"userTeam", g.userTeam}, {"lastTouch", g.lastTouch}, {"ownGoal", g.ownGoal}, {"bySmart", g.bySmart}});
  return goals;
}

} // namespace

std::string UnattendedRun::ReportJson(const std::vector<MatchRecord>& records, double realSeconds) {
  nlohmann::json matches = nlohmann::json::array();
  for (size_t i = 0; i < records.size(); ++i) {
    const MatchRecord& r = records[i];
    matches.push_back({{"match", i + 1},
                       {"userGoals", r.userGoals},
                       {"cpuGoals", r.cpuGoals},
                       {"win", r.isWin()},
                       {"overtime", r.overtime},
                       {"seconds", r.seconds},
                       {"longestUntouched", r.longestUntouched},
                       {"stateHash", Hex(r.stateHash)},
                       {"league", r.league},
                       {"car", r.car},
                       {"carLevel", r.carLevel},
                       {"championship", r.championship},
                       {"playSeconds", r.playSeconds},
                       {"goals", GoalsJson(r)},
                       {"ownGoals", r.ownGoals()},
                       {"smartOwnGoals", r.smartOwnGoals()},
                       {"touches", r.touches},
                       {"userTeamExposed", r.userTeamExposed},
                       {"cpuTeamExposed", r.cpuTeamExposed},
                       {"endBoardShare", r.endBoardShare},
                       {"longestEndBoardSpell", r.longestEndBoardSpell},
                       {"longestStop", r.longestStop}});
  }
  const Totals t = Add(records);
  const int n = static_cast<int>(records.size());
  const nlohmann::json summary = {{"matches", n},
                                  {"won", t.wins},
                                  {"lost", n - t.wins},
                                  {"goalsPerMatch", GoalsPerMatch(records, t)},
                                  {"longestUntouched", t.longestUntouched},
                                  {"speed", Speed(t, realSeconds)},
                                  {"ownGoals", t.ownGoals},
                                  {"ownGoalShare", t.goals > 0 ? static_cast<double>(t.ownGoals) / t.goals : 0.0},
                                  {"smartOwnGoals", t.smartOwnGoals},
                                  {"smartOwnGoalShare", t.goals > 0 ? static_cast<double>(t.smartOwnGoals) / t.goals : 0.0},
                                  {"userTeamExposed", PerMatch(t.userTeamExposed, records)},
                                  {"cpuTeamExposed", PerMatch(t.cpuTeamExposed, records)},
                                  {"endBoardShare", PerMatch(t.endBoardShare, records)},
                                  {"longestEndBoardSpell", t.longestEndBoardSpell},
                                  {"longestStop", t.longestStop},
                                  {"touchesPlayer", PerMatch(t.touches[0], records)},
                                  {"touchesTeammate", PerMatch(t.touches[1], records)},
                                  {"touchesOpponents", PerMatch(t.touches[2] + t.touches[3], records)}};
  return nlohmann::json({{"matches", matches}, {"summary", summary}}).dump(2) + "\n";
}

} // namespace vb
