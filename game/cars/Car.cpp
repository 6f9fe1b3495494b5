/*
 * Drives one car from a command: each frame a person's input or a computer driver fills it, and
 * each physics step turns it into torque, sideways friction and thrust on the rigid body. The
 * forces and top speeds come from the car's level, blended through its own ranges and the shared
 * tuning. Contacts hold the thrust back for a while and leave pushes for the next step, while
 * crashes and bursts go out as match events. Level and card count live in the preferences, and the
 * menu reset puts the car back in its recorded pose and disables it.
 */
#include "game/cars/Car.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputDevice.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/Prefs.h"
#include "game/cars/BlobShadow.h"
#include "game/cars/CarLooks.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/MatchEvents.h"
#include "game/match/Pitch.h"
#include "game/shell/DebugLog.h"
#include "game/shell/Game.h"
#include "game/shell/MathUtil.h"
#include "game/text/LocalizationUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovi {
namespace {

// Contacts of one step rarely exceed a handful (walls, the ball, two cars); the lists keep their room.
constexpr size_t CONTACTS_RESERVED = 8;
// The aim error at which the steering torque reaches _rotateForce; below it the torque fades in
// proportion.
constexpr float STEERING_FADE_DEGREES = 10;
// Share of the sideways speed taken by friction that is given back as forward speed.
constexpr float SIDEWAYS_TO_FORWARD = 0.3f;
constexpr float CRASH_FX_HEIGHT = 0.7f;
constexpr float STICK_AIM_DISTANCE = 10;
constexpr float STICK_STRAIGHT_TOLERANCE = 0.99f;

} // namespace

Car::Car() { _activeCollisions.reserve(CONTACTS_RESERVED); }

void Car::RestartParticles(vb::ParticleSystem& system) {
  system.Stop();
  system.Clear();
  system.Play();
}

// ---- data, levels and ownership ----

const CarTuning& Car::tuning() {
  static const CarTuning defaults;
  const Gameplay_Driving* director = Game::gameplay();
  // Without a director the defaults stand in, so callers need no null check. Otherwise the
  // reference points into the director and is good only while that lives.
  return director ? director->_carTuning : defaults;
}

bool Car::isButtonsMode() {
  const Gameplay_Driving* director = Game::gameplay();
  return director && director->controlMode() == eControlMode::Buttons;
}

int Car::userLevel() const {
  const int stored = vb::Prefs::GetIntInRange(PrefKey(LEVEL_PREF), -1, -1, _settings.maxLevel);
  // The stored level is -1 until the first card arrives. Unlocking all cars only lifts the answer,
  // so a stored -1 or 0 reads as 1 and a stored 3 stays 3.
  return Game::unlockAllCars() ? std::max(1, stored) : stored;
}

void Car::SetUserLevel(int level) {
  vb::Prefs::SetInt(PrefKey(LEVEL_PREF), level);
  vb::Prefs::Save();
}

int Car::numOwned() const { return vb::Prefs::GetIntInRange(PrefKey(NUM_PREF), 0, 0, std::numeric_limits<int>::max()); }

void Car::SetNumOwned(int count) {
  count = std::max(0, count); // a count of cards, never a debt
  // The first card lifts the level from -1 to 0. A level already reached is kept, and dropping
  // back to no cards does not lower it.
  if (count > 0 && userLevel() < 0) SetUserLevel(0);
  vb::Prefs::SetInt(PrefKey(NUM_PREF), count);
  vb::Prefs::Save();
}

std::string Car::localizedName() const { return LocalizationUtil::GetString(_settings.name); }

void Car::SetAttackDir(float value) {
  _attackDir = value;
  _otherNetPos = {0, 0, Pitch::NET_Z * value};
}

UpgradeCost Car::GetCurrentUpgradeCost() const {
  const auto& costs = _settings._upgradeCosts;
  if (costs.empty()) {
    // Content fault: no price list. A price nobody can pay keeps the car from being upgraded for free.
    vb::Log::Error("Car", _settings.name + " has no upgrade costs");
    return {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0, 0};
  }
  // Levels beyond the list keep paying the last price: with five entries, level 7 reads index 4.
  return costs[static_cast<size_t>(std::clamp(_level, 0, static_cast<int>(costs.size()) - 1))];
}

// Blends twice: the level picks a rating from the car's own range, and the rating picks a value
// from the shared tuning range. With a speed range of 0.2 to 0.8 and a maxLevel of 10, level 5
// gives a rating of 0.5, which is halfway through the acceleration and top speed ranges.
void Car::InitForLevel(int level) {
  const CarSettings& s = _settings;
  const CarTuning& t = tuning();
  const float top = static_cast<float>(s.maxLevel);
  const float at = static_cast<float>(level);
  _level = level;
  const float h = MathUtil::LerpBetween(s.handlingRange.x, s.handlingRange.y, 0, top, at);
  _rotateForce = MathUtil::LerpBetween(t.rotateForceRange.x, t.rotateForceRange.y, 0, 1, h);
  _lateralFrictionScale = MathUtil::LerpBetween(t.lateralFrictionRange.x, t.lateralFrictionRange.y, 0, 1, h);
  const float sp = MathUtil::LerpBetween(s.speedRange.x, s.speedRange.y, 0, top, at);
  _accelRate = MathUtil::LerpBetween(t.accelRateRange.x, t.accelRateRange.y, 0, 1, sp);
  _maxSpeed = MathUtil::LerpBetween(t.maxSpeedRange.x, t.maxSpeedRange.y, 0, 1, sp);
  const float b = MathUtil::LerpBetween(s.boostRange.x, s.boostRange.y, 0, top, at);
  // The burst values are multiples of the plain ones, so they have to follow _accelRate and
  // _maxSpeed: a top speed of 20 with a scale of 1.5 bursts to 30.
  _burstAccelRate = _accelRate * MathUtil::LerpBetween(t.burstAccelScaleRange.x, t.burstAccelScaleRange.y, 0, 1, b);
  _maxBurstSpeed = _maxSpeed * MathUtil::LerpBetween(t.maxBurstSpeedScaleRange.x, t.maxBurstSpeedScaleRange.y, 0, 1, b);
  if (vb::RigidBody* rb = body()) rb->SetMass(s.mass);
}

// Uses the first end of every tuning range, which is what a rating of 0 gives. The level and the
// mass stay as they are, so upgrade prices do not change, and a later InitForLevel replaces these
// values.
void Car::MakeReallyBad() {
  const CarTuning& t = tuning();
  _rotateForce = t.rotateForceRange.x;
  _lateralFrictionScale = t.lateralFrictionRange.x;
  _accelRate = t.accelRateRange.x;
  _maxSpeed = t.maxSpeedRange.x;
  _burstAccelRate = _accelRate * t.burstAccelScaleRange.x;
  _maxBurstSpeed = _maxSpeed * t.maxBurstSpeedScaleRange.x;
}

void Car::SetColor(const vb::Color& color) {
  for (vb::Renderer* renderer : entity().GetComponentsInChildren<vb::Renderer>()) {
    const vb::Entity& owner = renderer->entity();
    // Shadows, particles and trails keep their own colours, and so do the direct children of the
    // aim arrow.
    if (owner.GetComponent<BlobShadow>() || owner.GetComponent<vb::ParticleSystem>() || owner.GetComponent<vb::TrailRenderer>())
      continue;
    if (_aimArrow && owner.transform().parent() == _aimArrow.get()) continue;
    renderer->material().SetColor("_Color", color);
  }
}

vb::RigidBody* Car::body() {
  // Looked up on demand, so methods such as InitForLevel also work before Awake. The result may be
  // null, and callers have to check it.
  if (!_body) _body = GetComponent<vb::RigidBody>();
  return _body.get();
}

// ---- lifecycle ----

void Car::Awake() {
  body();
  _looks = GetComponent<CarLooks>();
  if (!_looks) _looks = entity().AddComponent<CarLooks>();
}

void Car::Start() {
  for (const auto& anchor : _skidPos)
    if (anchor) anchor->entity().SetActive(false);
  for (const auto* fx : {&_crashFx, &_wreckFx, &_exhaustFx})
    if (*fx) (*fx)->SetActive(false);
  if (_steeringWheelCenter) _steeringWheelLocalEulers = _steeringWheelCenter->localEulerAngles();
  body();
}

void Car::OnEnable() {
  if (auto* listener = GetComponent<vb::AudioListener>()) listener->SetEnabled(_isHuman);
  // Until its driver first writes, the command steers the way that driver does.
  if (!_commandWritten) _command.steering = isCpuDriven() ? eSteering::TowardsPoint : eSteering::ByTurn;
  // Started for either kind of computer driver; _driverKind decides only in Update which of them
  // steers.
  if (isCpuDriven()) StartSequence(_cpuDriver.DoCpuThinking(*this));
}

void Car::OnDisable() { ClearAllSKids(); }

// ---- steering ----

void Car::Update() {
  if (isCpuDriven() && _driverKind == eDriverKind::Smart)
    _smartDriver.Steer(*this);
  else if (isCpuDriven())
    _cpuDriver.UpdateCpuSteering(*this);
  else
    UpdateHumanSteering();
  _commandWritten = true;
  // Compared with what the last Update left, not with the command alone, since Drive clears the
  // flag between frames. A burst asked for in ten frames running therefore raises one event.
  if (_command.burst && !_commandBursts) Raise({.type = eMatchEvent::Burst, .car = this});
  _commandBursts = _command.burst;
}

void Car::HandToComputer(eDriverKind kind) {
  const bool computerDrives = isCpuDriven();
  _isHuman = false;
  _autoPilot = false;
  _driverKind = kind;
  // A car the computer already drives has its thinking sequence, or gets it in OnEnable; starting
  // another here would run two at once.
  if (computerDrives) return;
  // As OnEnable starts a computer driver; a car not live yet starts it when enabled.
  _command.steering = eSteering::TowardsPoint;
  if (isActiveAndEnabled()) StartSequence(_cpuDriver.DoCpuThinking(*this));
}

void Car::UpdateHumanSteering() {
  const Gameplay_Driving* director = Game::gameplay();
  SteerFromInput(vb::InputDevice::ofPlayer(_playerNumber), isButtonsMode(), vb::Time::deltaTime(),
                 director ? director->viewHeading(_playerNumber) : 0.0f);
}

void Car::SteerFromInput(const vb::InputDevice& input, bool buttonsMode, float deltaTime, float viewHeading) {
  DriveCommand& c = _command;
  // Turn, burst and throttle start afresh on each call, so nothing from the previous frame lingers
  // once the input is released.
  c.turn = 0;
  c.burst = false;
  c.throttle = 1;
  const vb::Transform& t = transform();
  if (buttonsMode) {
    c.steering = eSteering::ByTurn;
    const bool left = input.leftTrigger().isPressed;
    const bool right = input.rightTrigger().isPressed;
    // Both triggers together mean a burst, and the turn stays 0, so the car bursts straight ahead.
    if (left && right) {
      DebugLog::Message("Bursting!");
      c.burst = true;
    } else if (left) {
      c.turn = -1;
    } else if (right) {
      c.turn = 1;
    }
    return;
  }
  if (!input.stickPressed()) {
    // Released, the car coasts straight on.
    c.steering = eSteering::ByTurn;
    c.throttle = 0;
    _timeDrivingStraight = 0;
    c.aimPoint = t.position() + t.forward() * STICK_AIM_DISTANCE;
    return;
  }
  // The stick counts relative to the player's view: with a view heading of 180, pushing it up
  // steers towards negative z.
  const vb::Vec3 stick = vb::Quat::Euler(0, viewHeading, 0) * vb::Vec3{input.leftStick().x, 0, input.leftStick().y};
  c.steering = eSteering::TowardsPoint;
  // Half deflection puts the point half as far away, but SteerPhysics uses only its direction, so
  // the car steers and drives just as hard.
  c.aimPoint = t.position() + stick * STICK_AIM_DISTANCE;
  if (MathUtil::IsSameDir(t.forward(), stick, STICK_STRAIGHT_TOLERANCE)) {
    _timeDrivingStraight += deltaTime;
    // The timer runs on while the stick stays in line with the nose, so the burst is asked for
    // again each frame until the stick strays or is released.
    if (_timeDrivingStraight > tuning()._straightTimeForBurst) c.burst = true;
  } else {
    _timeDrivingStraight = 0;
  }
}

void Car::Rotate(float dir) {
  if (vb::RigidBody* rb = body()) rb->AddTorque({0, dir * _rotateForce, 0}, vb::ForceMode::Acceleration);
}

void Car::SetToPosition(const vb::Transform& t) {
  ClearAllSKids();
  transform().SetPositionAndRotation(t.position(), t.rotation());
  if (vb::RigidBody* rb = body()) {
    // Without this the car would carry its old motion on from the new place.
    rb->SetVelocity(vb::Vec3::zero());
    rb->SetAngularVelocity(vb::Vec3::zero());
  }
  // The same timer that contacts use: Drive gives no thrust before this moment, while steering and
  // sideways friction go on.
  _canAccelTime = vb::Time::timeAsDouble() + PLACEMENT_NO_DRIVE_SECS;
  _aimAngle = 0;
  _timeDrivingStraight = 0;
}

// ---- physics step ----

void Car::FixedUpdate() {
  vb::RigidBody* rb = body();
  if (!rb) return;
  const float dt = vb::Time::deltaTime();
  // The order matters. Friction rewrites the velocity and sets _speed, which Drive compares with
  // the top speeds, and Drive uses the contacts gathered since the last step before they are
  // cleared.
  SteerPhysics(*rb, dt);
  _sideways = ApplySidewaysFriction(*rb);
  Drive(*rb, vb::Time::timeAsDouble());
  _activeCollisions.clear();
}

void Car::SteerPhysics(vb::RigidBody& rb, float dt) {
  if (_command.steering == eSteering::ByTurn) {
    if (_command.turn != 0) Rotate(_command.turn);
    return;
  }
  const vb::Transform& t = transform();
  const float heading = MathUtil::VectorToAngleXZ(_command.aimPoint - t.position());
  // Wrapped so the car turns the short way: a heading of 170 with the nose at -170 differs by 340,
  // which becomes -20.
  const float angle = MathUtil::NormalizeAngle180(heading - MathUtil::VectorToAngleXZ(t.forward()));
  _aimAngle = angle;
  // Fading near the target keeps the car from swinging past it: 5 degrees off gives half of
  // _rotateForce. The division and multiplication by dt cancel out.
  const float torque = MathUtil::LerpBetween(0, _rotateForce / dt, 0, STEERING_FADE_DEGREES, std::fabs(angle)) * dt;
  rb.AddTorque({0, vb::Mathf::Sign(angle) * torque, 0}, vb::ForceMode::Acceleration);
}

// Works in the car's own axes, x sideways and z forward, and returns the sideways speed that is
// left. A lower scale grips harder. With a scale of 0.9, 10 sideways and 20 forward become 9 and
// 20.3, as 0.3 of the lost 1 goes into forward speed.
float Car::ApplySidewaysFriction(vb::RigidBody& rb) {
  const vb::Transform& t = transform();
  const vb::Vec3 v = t.InverseTransformDirection(rb.velocity());
  const float x = v.x * _lateralFrictionScale;
  const float z = v.z + std::fabs(v.x - x) * SIDEWAYS_TO_FORWARD;
  rb.SetVelocity(t.TransformDirection({x, v.y, z}));
  _speed = z;
  return x;
}

void Car::Drive(vb::RigidBody& rb, double now) {
  // During the hold each gathered contact pushes the car along its normal at the point touched,
  // which can also spin it, and no thrust is given.
  if (_canAccelTime > now) {
    for (const ActiveCollision& contact : _activeCollisions)
      rb.AddForceAtPosition(contact.point.normal * CONTACT_PUSH_IMPULSE, contact.point.point, vb::ForceMode::Impulse);
    return;
  }
  const vb::Vec3 forward = transform().forward();
  if (_command.burst) {
    // Multiplied by the mass, the force accelerates every car by _burstAccelRate whatever it
    // weighs, in line with the plain thrust below.
    if (_speed < _maxBurstSpeed) rb.AddForce(forward * (_burstAccelRate * rb.mass()), vb::ForceMode::Force);
    // One request lasts one physics step; a further step before the next Update drives without
    // burst.
    _command.burst = false;
  } else if (_speed < _maxSpeed && _command.throttle > 0) {
    rb.AddForce(forward * (_accelRate * _command.throttle), vb::ForceMode::Acceleration);
  }
}

// ---- contacts ----

void Car::OnCollisionEnter(const vb::Collision& collision) {
  const double now = vb::Time::timeAsDouble();
  // Touching the ball is no crash, nor is a hit within the cool-down. If such a touch lasts,
  // OnCollisionStay still registers it and holds the thrust.
  if (now < _crashFxTime || (collision.entity && collision.entity->GetComponentInParent<Ball>())) return;
  RegisterContact(collision, now);
  _crashFxTime = now + CRASH_COOL_DOWN_SECS;
  // With no contact points the event carries the invalid position, for which ShowCrash shows
  // nothing.
  const vb::Vec3 at = collision.contacts.empty() ? MathUtil::INVALID_VECTOR3 : collision.contacts.front().point;
  Raise({.type = eMatchEvent::Crash, .car = this, .point = at});
}

void Car::Raise(const MatchEvent& event) {
  if (MatchEvents* events = _match.events.get()) events->Raise(event);
}

void Car::OnCollisionStay(const vb::Collision& collision) { RegisterContact(collision, vb::Time::timeAsDouble()); }

void Car::RegisterContact(const vb::Collision& collision, double now) {
  // A lasting touch keeps moving this time on, so thrust returns CONTACT_NO_DRIVE_SECS after the
  // last report. Only the first point of each collision is kept for the push.
  _canAccelTime = now + CONTACT_NO_DRIVE_SECS;
  if (!collision.contacts.empty()) _activeCollisions.push_back({collision.contacts.front()});
}

void Car::ShowCrash(const vb::Vec3& at) {
  if (!_crashFx || !MathUtil::IsValidVector3(at)) return;
  vb::Entity& fx = *_crashFx;
  fx.SetActive(true);
  fx.transform().SetPosition({at.x, CRASH_FX_HEIGHT, at.z});
  // The effect's systems are looked up once per effect object (the match hands each car its own).
  if (!(_crashFxSystemsOf == _crashFx)) {
    _crashFxSystemsOf = _crashFx;
    _crashFxSystems.clear();
    // Inactive systems are collected too, so one switched on later is found in the list; the loop
    // below skips those not active at the moment of the crash.
    for (vb::ParticleSystem* system : fx.GetComponentsInChildren<vb::ParticleSystem>(true)) _crashFxSystems.emplace_back(system);
  }
  for (const auto& system : _crashFxSystems)
    if (system && system->isActiveAndEnabled()) RestartParticles(*system);
}

// ---- presentation ----

void Car::ClearAllSKids() {
  if (CarLooks* looks = _looks.get()) looks->ClearSkids();
}

// ---- menus ----

void Car::InitForFe() {
  // ResetForFE returns the car to this pose, so it has to be recorded while the car stands in its
  // menu place.
  _fePos = transform().position();
  _feRot = transform().rotation();
}

void Car::ResetForFE() {
  if (_aimArrow) _aimArrow->entity().SetActive(false);
  vb::RigidBody* rb = body();
  // A car whose menu pose was never recorded has the zero rotation there, which is no rotation at all.
  if (vb::Quat::Dot(_feRot, _feRot) > 0) transform().SetPositionAndRotation(_fePos, _feRot);
  if (rb) {
    rb->SetVelocity(vb::Vec3::zero());
    rb->SetAngularVelocity(vb::Vec3::zero());
    rb->Sleep();
  }
  if (_bodyObj) {
    const vb::Vec3 e = _bodyObj->transform().localEulerAngles();
    // Only the z angle is levelled; the other two keep their values.
    _bodyObj->transform().SetLocalEulerAngles({e.x, e.y, 0});
  }
  if (_tires.size() >= 2)
    for (size_t i = 0; i < 2; ++i)
      if (_tires[i]) _tires[i]->SetLocalRotation(vb::Quat::identity());
  for (const auto& fx : _burstFx)
    if (fx) fx->Stop();
  ClearAllSKids();
  // Stops Update and FixedUpdate, so the car takes no commands in the menus until it is enabled
  // again.
  SetEnabled(false);
  SetDefaultColor();
}

} // namespace Tovi
