/*
 * Steers the ball through its physics body: a faceoff places it, and afterwards forces and
 * rewritten velocities act on it. The start of a car contact records the time and any user-team
 * toucher; its end reads the velocity once and passes it to a shove and then, by chance, to an
 * assist that turns the ball towards a target. Entering a goal volume uses the recorded toucher to
 * choose the logged event. The user team attacks towards positive z, so z times a car's attack
 * direction measures progress upfield for either side.
 */
#include "game/match/Ball.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/SocialSdk.h"
#include "game/cars/Car.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/MatchEvents.h"
#include "game/match/Pitch.h"
#include "game/shell/Game.h"
#include "game/shell/MathUtil.h"

#include <cmath>

namespace Tovi {
namespace {

// The wall rule straightens a ball rolling along a side board, half a unit off its face.
constexpr float SIDE_WALL_X = Pitch::HALF_WIDTH - 0.5f;

/// +1 for values of 0 and above, −1 below (the sign the ball's rules compare with an attack direction).
float SignOf(float value) { return value >= 0 ? 1.0f : -1.0f; }

/// The car on the touching collider's entity or its nearest ancestor that has one.
Car* CarOf(const vb::Collision& collision) { return collision.entity ? collision.entity->GetComponentInParent<Car>() : nullptr; }

} // namespace

vb::RigidBody* Ball::body() {
  // A failed lookup is not remembered, so the search repeats until a body is found.
  if (!_body) _body = GetComponent<vb::RigidBody>();
  return _body.get();
}

void Ball::ResetForFaceoff(bool doBump) {
  entity().SetActive(true);
  transform().SetPositionAndRotation(Pitch::CENTRE_SPOT, vb::Quat::identity());
  vb::RigidBody* rb = body();
  if (!rb) return;
  rb->SetPosition(Pitch::CENTRE_SPOT);
  rb->SetVelocity(vb::Vec3::zero());
  rb->SetAngularVelocity(vb::Vec3::zero());
  if (!doBump) {
    rb->Sleep();
    return;
  }
  rb->WakeUp();
  _lastPlayTime = vb::Time::timeAsDouble();
  // A velocity change ignores mass. The kick is mainly along x, and half the time the whole vector
  // is negated: (8, 0, 1) becomes (-8, 0, -1), so neither side is favoured.
  vb::Vec3 bump{vb::Random::Range(5.0f, 15.0f), 0, vb::Random::Range(-1.5f, 1.5f)};
  if (vb::Random::value() < 0.5f) bump = -bump;
  rb->AddForce(bump, vb::ForceMode::VelocityChange);
}

float Ball::ExtraGravityScale(float height) { return height > 2 ? MathUtil::LerpBetween(2, 5, 1, 5, height) : 0; }

void Ball::FixedUpdate() {
  vb::RigidBody* rb = body();
  const float k = ExtraGravityScale(transform().position().y);
  // Acceleration mode keeps the pull independent of mass, as gravity is. A sleeping ball is left
  // alone, so one parked for a faceoff stays parked.
  if (rb && k > 0 && !rb->IsSleeping()) rb->AddForce(vb::Physics::gravity() * k, vb::ForceMode::Acceleration);
}

void Ball::OnCollisionEnter(const vb::Collision& collision) {
  Car* car = CarOf(collision);
  if (!car) return;
  _lastPlayTime = vb::Time::timeAsDouble();
  if (car->attackDir() > 0) _lastUserTeamCarToTouch = car;
  if (Gameplay_Driving* director = Game::gameplay())
    if (MatchEvents* events = director->events()) events->Raise({.type = eMatchEvent::Touch, .car = car});
}

float Ball::AssistChanceFor(const Car& car) const {
  // Tested before the side, so a human driver gets the user chance whichever way the car attacks.
  if (car._isHuman) return _assistChance_User;
  return car.attackDir() < 0 ? _assistChance_CpuTeam : _assistChance_Teammate;
}

void Ball::OnCollisionExit(const vb::Collision& collision) {
  if (Car* car = CarOf(collision)) OnCarLetGo(*car);
}

void Ball::OnCarLetGo(Car& car) {
  vb::RigidBody* rb = body();
  if (!rb) return;
  // Read before the shove, so that both rules judge the same release velocity.
  const vb::Vec3 v = rb->velocity();
  Shove(*rb, car, v);
  // The generator's draws include 1, so a chance of 1 is taken as "always".
  const float chance = AssistChanceFor(car);
  if (vb::Random::value() < chance || chance >= 1) Assist(car, v);
}

void Ball::Shove(vb::RigidBody& rb, const Car& car, const vb::Vec3& v) {
  vb::Vec3 f = v;
  if (MathUtil::IsSameDir(v, car.transform().forward(), 0.707f)) {
    f = v * _carFrontBumpBoost;
    f.y += vb::Random::Range(_yImpulseFromCars.x, _yImpulseFromCars.y);
  }
  // Near a side board, a shove running almost parallel to it becomes a 45-degree diagonal, with
  // the sign of x kept: (2, 0, -20) has 2 < 5, so it becomes (20, 0, -20).
  if (std::fabs(transform().position().x) > SIDE_WALL_X && std::fabs(f.x) < 0.25f * std::fabs(f.z))
    f.x = f.x > 0 ? std::fabs(f.z) : -std::fabs(f.z);
  // A CPU car's shove is always applied. A user-team car's is dropped when it would send the ball
  // back towards its own goal.
  if (car.attackDir() < 0 || SignOf(f.z) == car.attackDir()) rb.AddForce(f, vb::ForceMode::Force);
}

void Ball::Assist(const Car& car, const vb::Vec3& v) {
  const float attackDir = car.attackDir();
  const float s = SignOf(v.z);
  const vb::Vec3 p = transform().position();
  // Defence: deep in the car's own end with the ball rolling goalwards, aim 15 units to the side
  // the ball already drifts to. With attack direction 1, z = -35 and velocity (3, 0, -10), the
  // target is x = 15 on the goal line.
  if (p.z * attackDir < -30 && s != attackDir) {
    const vb::Vec3 beside{15 * SignOf(v.x), 0, -Pitch::NET_Z * attackDir};
    if (TryAssistToTarget(beside)) return;
  }
  Gameplay_Driving* director = Game::gameplay();
  if (s != attackDir || !director) return;
  vb::Transform* net = (attackDir > 0 ? director->_cpuNet : director->_userNet).get();
  if (!net) return;
  const vb::Vec3 n = net->position();
  // Stays invalid when neither case below applies, and TryAssistToTarget then refuses it.
  vb::Vec3 target = MathUtil::INVALID_VECTOR3;
  if (p.z * attackDir > 16) target = n + vb::Vec3{vb::Random::Range(-5.0f, 5.0f), 0, 0};
  const Car* user = director->_userCar.get();
  // A teammate farther from the net than the player passes instead of shooting: this replaces any
  // shot target with a point 2 units ahead of the player's car.
  if (user && !car._isHuman && attackDir > 0 &&
      MathUtil::DistanceSq_XZ(n, car.transform().position()) > MathUtil::DistanceSq_XZ(n, user->transform().position()))
    target = user->transform().position() + user->transform().forward() * 2;
  TryAssistToTarget(target);
}

bool Ball::TryAssistToTarget(const vb::Vec3& target) {
  vb::RigidBody* rb = body();
  if (!rb || !MathUtil::IsValidVector3(target)) return false;
  const vb::Vec3 d = target - transform().position();
  const vb::Vec3 v = rb->velocity();
  if (!MathUtil::IsSameDir(v, d, 0.7f)) return false;
  // The full speed is laid along the new direction, then the old vertical velocity is added.
  // Velocity (0, 0, 10) with the target offset by (3, 0, 4) gives (6, 0, 8).
  rb->SetVelocity(d.normalized() * v.magnitude() + vb::Vec3{0, v.y, 0});
  return true;
}

vb::Vec3 Ball::GetFuturePos(float t) {
  vb::RigidBody* rb = body();
  if (!rb) return transform().position();
  // Drag is taken off once, whatever the time span, and gravity is ignored: 10 units per second
  // for 2 seconds at drag 0.1 gives 18 units.
  return transform().position() + (rb->velocity() * t) * (1 - rb->drag());
}

void Ball::OnTriggerEnter(vb::Collider& other) {
  const vb::Entity& goal = other.entity();
  const bool userTeamScored = goal.CompareTag("CpuGoal");
  if (!userTeamScored && !goal.CompareTag("UserGoal")) return;
  Gameplay_Driving* director = Game::gameplay();
  if (director) director->OnGoalScored(userTeamScored);
  // The scorer is told apart for the user team's goals, where the last user-team touch names them.
  const char* event = "Goal_Scored_Enemy";
  if (userTeamScored) {
    const Car* last = _lastUserTeamCarToTouch.get();
    // With no user-team touch recorded, the goal is credited to the player.
    const bool byUser = !last || (director && director->_userCar == last);
    event = byUser ? "Goal_Scored_User" : "Goal_Scored_Teammate";
  }
  vb::SocialSdk::current().LogAppEvent(event, 1.0f);
}

} // namespace Tovi
