/*
 * Builds a match's figures from its events and from where the ball is flying. Each `CatchUp` reads
 * the flight once, counts the events newer than `_seen` against it, then keeps that flight for the
 * next read, so a touch is judged by the flight before and after it. `_seen` lets the director
 * call it early without anything being counted twice. `LateUpdate` catches up before adding the
 * frame's time, so possession goes to the newest toucher.
 */
#include "game/match/MatchStats.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/MatchEvents.h"
#include "game/match/Pitch.h"

#include <cmath>

namespace Tovi {

Gameplay_Driving* MatchStats::Director() {
  if (!_director) _director = GetComponent<Gameplay_Driving>();
  return _director.get();
}

void MatchStats::Reset() {
  // `_seen` is left alone, since it marks a place in the event stream and not in one match.
  _cars = {};
  _goals.clear();
  _lastToucher = _touchBefore = -1;
  _headingUser = _headingCpu = false;
  _playSeconds = 0;
  _userTime = _cpuTime = 0;
}

bool MatchStats::HeadingIntoGoal(float x, float z, float vx, float vz, float lineZ, float withinSeconds) {
  // Moving away from the line or along it ends here, which also keeps `vz` from being zero in the
  // division below.
  if (vz * lineZ <= 0) return false;
  // Straight flight, height ignored: from x = 2, z = 25 at vx = 1, vz = 15, the line at 55 is
  // reached in 2 s at x = 4, inside the mouth. A ball already past the line gives a negative time
  // and fails.
  const float t = (lineZ - z) / vz;
  return t >= 0 && t <= withinSeconds && std::fabs(x + vx * t) <= Pitch::GOAL_HALF_WIDTH;
}

void MatchStats::BallHeading(bool& user, bool& cpu) {
  user = cpu = false;
  Gameplay_Driving* director = Director();
  Ball* ball = director ? director->_ball.get() : nullptr;
  vb::RigidBody* body = ball ? ball->body() : nullptr;
  if (!body) return;
  const vb::Vec3 p = body->position();
  const vb::Vec3 v = body->velocity();
  user = HeadingIntoGoal(p.x, p.z, v.x, v.z, -Pitch::HALF_LENGTH);
  cpu = HeadingIntoGoal(p.x, p.z, v.x, v.z, Pitch::HALF_LENGTH);
}

int MatchStats::IndexOf(const Car* car) {
  Gameplay_Driving* director = Director();
  if (!director || !car) return -1;
  // The `CARS` bound keeps each index returned valid for the figures array.
  for (size_t i = 0; i < director->_cars.size() && i < CARS; ++i)
    if (director->_cars[i].get() == car) return static_cast<int>(i);
  return -1;
}

void MatchStats::CatchUp() {
  Gameplay_Driving* director = Director();
  MatchEvents* events = director ? director->events() : nullptr;
  if (!events) return;
  bool headingUser = false, headingCpu = false;
  BallHeading(headingUser, headingCpu);
  for (const MatchEvent& event : events->Since(_seen)) Count(event, headingUser, headingCpu);
  _seen = events->lastSerial();
  _headingUser = headingUser;
  _headingCpu = headingCpu;
}

void MatchStats::Count(const MatchEvent& event, bool headingUser, bool headingCpu) {
  switch (event.type) {
  case eMatchEvent::SetUp:
    Reset();
    break;
  case eMatchEvent::KickOff:
    // Touches before a kick-off must not earn a goal or an assist after it; possession also waits
    // for a new touch.
    _lastToucher = _touchBefore = -1;
    break;
  case eMatchEvent::Touch:
    CountTouch(IndexOf(event.car.get()), headingUser, headingCpu);
    break;
  case eMatchEvent::Goal:
    CountGoal(event);
    break;
  default:
    break;
  }
}

void MatchStats::CountTouch(int index, bool headingUser, bool headingCpu) {
  if (index < 0) return;
  CarFigures& figures = _cars[static_cast<size_t>(index)];
  ++figures.touches;
  const bool user = UserTeam(index);
  const bool wasHeadingOwn = user ? _headingUser : _headingCpu;
  const bool headingOwn = user ? headingUser : headingCpu;
  const bool headingTheirs = user ? headingCpu : headingUser;
  // One touch can be both a save and a shot, when it turns the ball from its own mouth towards the
  // other.
  if (wasHeadingOwn && !headingOwn) ++figures.saves;
  if (headingTheirs) ++figures.shots;
  // Repeated touches by one car keep the earlier toucher: 1, 0, 0 leaves 1 before 0, so the assist
  // survives a dribble.
  if (index != _lastToucher) _touchBefore = _lastToucher;
  _lastToucher = index;
}

void MatchStats::CountGoal(const MatchEvent& event) {
  GoalRecord goal{.userTeam = event.userTeam, .second = _playSeconds, .speed = event.speed};
  const auto scoring = [&](int index) { return index >= 0 && UserTeam(index) == event.userTeam; };
  // For a user goal, touches 1 then 0 give scorer 0 and assist 1; 1 then 2 give scorer 1 without
  // an assist; 3 then 2 give no scorer.
  if (scoring(_lastToucher)) {
    goal.scorer = _lastToucher;
    if (scoring(_touchBefore)) goal.assist = _touchBefore;
  } else if (scoring(_touchBefore)) {
    goal.scorer = _touchBefore; // turned in off an opponent
  }
  if (goal.scorer >= 0) ++_cars[static_cast<size_t>(goal.scorer)].goals;
  _goals.push_back(goal);
}

void MatchStats::AddPlayTime(float seconds) {
  _playSeconds += seconds;
  // Time before the first touch counts as play but as nobody's possession.
  if (_lastToucher < 0) return;
  (UserTeam(_lastToucher) ? _userTime : _cpuTime) += seconds;
}

void MatchStats::LateUpdate() {
  CatchUp();
  const Gameplay_Driving* director = Director();
  if (director && director->isPlaying()) AddPlayTime(vb::Time::deltaTime());
}

MatchStats::CarFigures MatchStats::car(int index) const {
  if (index < 0 || index >= CARS) return {};
  return _cars[static_cast<size_t>(index)];
}

int MatchStats::userPossessionPercent() const {
  const double total = _userTime + _cpuTime;
  if (total <= 0) return 50;
  // 40 s against 20 s gives 67.
  return static_cast<int>(std::lround(100.0 * _userTime / total));
}

} // namespace Tovi
