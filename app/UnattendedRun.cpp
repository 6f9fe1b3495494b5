#include "app/UnattendedRun.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "game/cars/Car.h"
#include "game/frontend/BigTutorial.h"
#include "game/frontend/RewardScreen.h"
#include "game/frontend/UI.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/tournament/Tournament.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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
  double longestUntouched = 0;
  double simulated = 0;
};

Totals Add(const std::vector<MatchRecord>& records) {
  Totals t;
  for (const MatchRecord& r : records) {
    t.wins += r.isWin() ? 1 : 0;
    t.goals += r.userGoals + r.cpuGoals;
    t.longestUntouched = std::max(t.longestUntouched, r.longestUntouched);
    t.simulated += r.seconds;
  }
  return t;
}

double GoalsPerMatch(const std::vector<MatchRecord>& records, const Totals& t) {
  return records.empty() ? 0 : static_cast<double>(t.goals) / static_cast<double>(records.size());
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

} // namespace

void UnattendedRun::Awake() { entity().DontDestroyOnLoad(); }

bool UnattendedRun::FindGame() {
  // Searched for only until found (the boot scene has neither); then held.
  if (!_director) {
    _director = World::Current().FindFirst<Tovi::Gameplay_Driving>();
    if (_director) _director->_autoPilot = true;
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
  _current = {};
  _current.league = ladder ? ladder->currentLevel() : 0;
  if (Tovi::Car* car = director._userCar.get()) _current.car = car->_settings.name;
  _matchStart = Time::timeAsDouble();
  _inMatch = true;
  _ui->OnPlayPressed();
}

void UnattendedRun::WatchMatch(Tovi::Gameplay_Driving& director) {
  Tovi::Ball* ball = director._ball.get();
  // A frame of no game time (a paused match) adds nothing, so a pause leaves the hash as it was.
  if (!director.isPlaying() || !ball || Time::deltaTime() <= 0) return;
  _current.longestUntouched = std::max(_current.longestUntouched, Time::timeAsDouble() - ball->lastPlayTime());
  for (const Ref<Tovi::Car>& car : director._cars)
    if (car) Fold(_current.stateHash, car->transform().position());
  Fold(_current.stateHash, ball->transform().position());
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
         Fixed(t.longestUntouched, 1) + " s, " + Fixed(Speed(t, realSeconds), 0) + "× real time";
}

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
                       {"car", r.car}});
  }
  const Totals t = Add(records);
  const int n = static_cast<int>(records.size());
  const nlohmann::json summary = {{"matches", n},
                                  {"won", t.wins},
                                  {"lost", n - t.wins},
                                  {"goalsPerMatch", GoalsPerMatch(records, t)},
                                  {"longestUntouched", t.longestUntouched},
                                  {"speed", Speed(t, realSeconds)}};
  return nlohmann::json({{"matches", matches}, {"summary", summary}}).dump(2) + "\n";
}

} // namespace vb
