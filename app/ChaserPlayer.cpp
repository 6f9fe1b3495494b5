#include "app/ChaserPlayer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quat.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/shell/Game.h"

namespace vb {

ChaserPlayer::ChaserPlayer(double reactionSeconds) : _reaction(reactionSeconds) {
  InputSystem::SetStandIn([this] { return Feed(); });
}

ChaserPlayer::~ChaserPlayer() { InputSystem::SetStandIn({}); }

Vec2 ChaserPlayer::StickTowards(const Vec3& towards, float viewHeading) {
  const Vec3 onScreen = Quat::Euler(0, -viewHeading, 0) * Vec3{towards.x, 0, towards.z};
  const Vec2 stick{onScreen.x, onScreen.z};
  return stick.sqrMagnitude() > 0 ? stick.normalized() : Vec2{};
}

InputState ChaserPlayer::Feed() {
  InputState state;
  Tovi::Gameplay_Driving* director = Tovi::Game::gameplay();
  const Tovi::Car* car = director ? director->_userCar.get() : nullptr;
  const Tovi::Ball* ball = director ? director->_ball.get() : nullptr;
  if (!car || !ball || !director->isPlaying()) {
    // Sightings from before a break in play must not steer the car after it.
    _seen.clear();
    return state;
  }
  const double now = Time::timeAsDouble();
  // The front becomes the newest sighting at least _reaction old: at 1.00 with 0.25, sightings at
  // 0.70, 0.74 and 0.80 leave 0.74 in front.
  _seen.push_back({now, ball->transform().position()});
  while (_seen.size() > 1 && _seen[1].time <= now - _reaction) _seen.pop_front();
  state.leftStick = StickTowards(_seen.front().ball - car->transform().position(), director->viewHeading());
  return state;
}

} // namespace vb
