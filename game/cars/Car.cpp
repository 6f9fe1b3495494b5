#include "game/cars/Car.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputDevice.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/services/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/cars/BlobShadow.h"
#include "game/cars/eTire.h"
#include "game/frontend/UI.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/MatchEvents.h"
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
constexpr int REAR_TIRES[] = {static_cast<int>(eTire::BACK_L), static_cast<int>(eTire::BACK_R)};
constexpr float SCREECH_VOLUME = 0.1f;
constexpr float STEERING_FADE_DEGREES = 10;
constexpr float SIDEWAYS_TO_FORWARD = 0.3f;
constexpr float STEERING_WHEEL_DEGREES_PER_YAW_RATE = 15;
constexpr float CRASH_FX_HEIGHT = 0.7f;
constexpr float STICK_AIM_DISTANCE = 10;
constexpr float STICK_STRAIGHT_TOLERANCE = 0.99f;
// Changes smaller than these are not drawn again: a tenth of a degree of wheel or a hundredth of a degree of roll.
constexpr float SHOWN_YAW_RATE_STEP = 0.005f;
constexpr float SHOWN_ROLL_STEP = 0.01f;

float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

void RestartParticles(vb::ParticleSystem& system) {
  system.Stop();
  system.Clear();
  system.Play();
}

} // namespace

Car::Car() {
  _activeSkids.reserve(std::size(REAR_TIRES));
  _activeCollisions.reserve(CONTACTS_RESERVED);
}

// ---- data, levels and ownership ----

const CarTuning& Car::tuning() {
  static const CarTuning defaults;
  const Gameplay_Driving* director = Game::gameplay();
  return director ? director->_carTuning : defaults;
}

bool Car::isButtonsMode() {
  const Gameplay_Driving* director = Game::gameplay();
  return director && director->controlMode() == eControlMode::Buttons;
}

int Car::userLevel() const {
  const int stored = vb::Prefs::GetIntInRange(PrefKey(LEVEL_PREF), -1, -1, _settings.maxLevel);
  const UI* ui = Game::ui();
  return ui && ui->unlockAll() ? std::max(1, stored) : stored;
}

void Car::SetUserLevel(int level) {
  vb::Prefs::SetInt(PrefKey(LEVEL_PREF), level);
  vb::Prefs::Save();
}

int Car::numOwned() const { return vb::Prefs::GetIntInRange(PrefKey(NUM_PREF), 0, 0, std::numeric_limits<int>::max()); }

void Car::SetNumOwned(int count) {
  count = std::max(0, count); // a count of cards, never a debt
  if (count > 0 && userLevel() < 0) SetUserLevel(0);
  vb::Prefs::SetInt(PrefKey(NUM_PREF), count);
  vb::Prefs::Save();
}

std::string Car::localizedName() const { return LocalizationUtil::GetString(_settings.name); }

void Car::SetAttackDir(float value) {
  _attackDir = value;
  _otherNetPos = {0, 0, 55 * value};
}

UpgradeCost Car::GetCurrentUpgradeCost() const {
  const auto& costs = _settings._upgradeCosts;
  if (costs.empty()) {
    // Content fault: no price list. A price nobody can pay keeps the car from being upgraded for free.
    vb::Log::Error("Car", _settings.name + " has no upgrade costs");
    return {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0, 0};
  }
  return costs[static_cast<size_t>(std::clamp(_level, 0, static_cast<int>(costs.size()) - 1))];
}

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
  _burstAccelRate = _accelRate * MathUtil::LerpBetween(t.burstAccelScaleRange.x, t.burstAccelScaleRange.y, 0, 1, b);
  _maxBurstSpeed = _maxSpeed * MathUtil::LerpBetween(t.maxBurstSpeedScaleRange.x, t.maxBurstSpeedScaleRange.y, 0, 1, b);
  if (vb::RigidBody* rb = body()) rb->SetMass(s.mass);
}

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
    if (owner.GetComponent<BlobShadow>() || owner.GetComponent<vb::ParticleSystem>()) continue;
    if (_aimArrow && owner.transform().parent() == _aimArrow.get()) continue;
    renderer->material().SetColor("_Color", color);
  }
}

vb::RigidBody* Car::body() {
  if (!_body) _body = GetComponent<vb::RigidBody>();
  return _body.get();
}

// ---- lifecycle ----

void Car::Awake() { body(); }

void Car::Start() {
  vb::AudioSource& source = entity().AddComponent<vb::AudioSource>();
  source.SetPlayOnAwake(false);
  _tireScreechSource = source;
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
  if (isCpuDriven()) StartSequence(_cpuDriver.DoCpuThinking(*this));
}

void Car::OnDisable() { ClearAllSKids(); }

void Car::OnDestroy() {
  if (_tireScreechSource) vb::Destroy(*_tireScreechSource);
}

// ---- steering ----

void Car::Update() {
  if (isCpuDriven() && _driverKind == eDriverKind::Smart)
    _smartDriver.Steer(*this);
  else if (isCpuDriven())
    _cpuDriver.UpdateCpuSteering(*this);
  else
    UpdateHumanSteering();
  _commandWritten = true;
  if (_command.burst && !_commandBursts) Raise({.type = eMatchEvent::Burst, .car = this});
  _commandBursts = _command.burst;
  UpdateBurstFx();
  if (_tireScreechTimeout > 0) _tireScreechTimeout = std::max(0.0f, _tireScreechTimeout - vb::Time::deltaTime());
}

void Car::UpdateHumanSteering() {
  const Gameplay_Driving* director = Game::gameplay();
  SteerFromInput(vb::InputDevice::active(), isButtonsMode(), vb::Time::deltaTime(), director ? director->viewHeading() : 0.0f);
}

void Car::SteerFromInput(const vb::InputDevice& input, bool buttonsMode, float deltaTime, float viewHeading) {
  DriveCommand& c = _command;
  c.turn = 0;
  c.burst = false;
  c.throttle = 1;
  const vb::Transform& t = transform();
  if (buttonsMode) {
    c.steering = eSteering::ByTurn;
    const bool left = input.leftTrigger().isPressed;
    const bool right = input.rightTrigger().isPressed;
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
  const vb::Vec3 stick = vb::Quat::Euler(0, viewHeading, 0) * vb::Vec3{input.leftStick().x, 0, input.leftStick().y};
  c.steering = eSteering::TowardsPoint;
  c.aimPoint = t.position() + stick * STICK_AIM_DISTANCE;
  if (MathUtil::IsSameDir(t.forward(), stick, STICK_STRAIGHT_TOLERANCE)) {
    _timeDrivingStraight += deltaTime;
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
    rb->SetVelocity(vb::Vec3::zero());
    rb->SetAngularVelocity(vb::Vec3::zero());
  }
  _canAccelTime = vb::Time::timeAsDouble() + PLACEMENT_NO_DRIVE_SECS;
  if (_aimArrow) _aimArrow->SetLocalRotation(vb::Quat::identity());
  _timeDrivingStraight = 0;
}

// ---- physics step ----

void Car::FixedUpdate() {
  vb::RigidBody* rb = body();
  if (!rb) return;
  const float dt = vb::Time::deltaTime();
  SteerPhysics(*rb, dt);
  const float sideways = ApplySidewaysFriction(*rb);
  UpdateScreechAndSkids(sideways);
  Drive(*rb, vb::Time::timeAsDouble());
  _stepSideways = sideways;
  _stepYawRate = rb->angularVelocity().y;
  _activeCollisions.clear();
}

void Car::SteerPhysics(vb::RigidBody& rb, float dt) {
  if (_command.steering == eSteering::ByTurn) {
    if (_command.turn != 0) Rotate(_command.turn);
    return;
  }
  const vb::Transform& t = transform();
  const float heading = MathUtil::VectorToAngleXZ(_command.aimPoint - t.position());
  const float angle = MathUtil::NormalizeAngle180(heading - MathUtil::VectorToAngleXZ(t.forward()));
  if (_aimArrow) _aimArrow->SetLocalRotation(vb::Quat::Euler(0, angle, 0));
  const float torque = MathUtil::LerpBetween(0, _rotateForce / dt, 0, STEERING_FADE_DEGREES, std::fabs(angle)) * dt;
  rb.AddTorque({0, Sign(angle) * torque, 0}, vb::ForceMode::Acceleration);
}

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
  if (_canAccelTime > now) {
    for (const ActiveCollision& contact : _activeCollisions)
      rb.AddForceAtPosition(contact.point.normal * CONTACT_PUSH_IMPULSE, contact.point.point, vb::ForceMode::Impulse);
    return;
  }
  const vb::Vec3 forward = transform().forward();
  if (_command.burst) {
    if (_speed < _maxBurstSpeed) rb.AddForce(forward * (_burstAccelRate * rb.mass()), vb::ForceMode::Force);
    _command.burst = false;
  } else if (_speed < _maxSpeed && _command.throttle > 0) {
    rb.AddForce(forward * (_accelRate * _command.throttle), vb::ForceMode::Acceleration);
  }
}

// ---- contacts ----

void Car::OnCollisionEnter(const vb::Collision& collision) {
  const double now = vb::Time::timeAsDouble();
  if (now < _crashFxTime || (collision.entity && collision.entity->GetComponentInParent<Ball>())) return;
  RegisterContact(collision, now);
  _crashFxTime = now + CRASH_COOL_DOWN_SECS;
  const vb::Vec3 at = collision.contacts.empty() ? MathUtil::INVALID_VECTOR3 : collision.contacts.front().point;
  Raise({.type = eMatchEvent::Crash, .car = this, .point = at});
}

void Car::Raise(const MatchEvent& event) {
  if (MatchEvents* events = _events.get()) events->Raise(event);
}

void Car::OnCollisionStay(const vb::Collision& collision) { RegisterContact(collision, vb::Time::timeAsDouble()); }

void Car::RegisterContact(const vb::Collision& collision, double now) {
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
    for (vb::ParticleSystem* system : fx.GetComponentsInChildren<vb::ParticleSystem>(true)) _crashFxSystems.emplace_back(system);
  }
  for (const auto& system : _crashFxSystems)
    if (system && system->isActiveAndEnabled()) RestartParticles(*system);
}

// ---- presentation ----

void Car::UpdateBurstFx() {
  if (_burstFx.empty() || !_burstFx.front()) return;
  const bool playing = _burstFx.front()->isPlaying();
  if (_command.burst && !playing) {
    for (const auto& fx : _burstFx)
      if (fx) RestartParticles(*fx);
  } else if (!_command.burst && playing) {
    for (const auto& fx : _burstFx)
      if (fx) fx->Stop();
  }
}

void Car::UpdateScreechAndSkids(float sideways) {
  if (std::fabs(sideways) <= _tireScreechTriggerAmt) {
    DetachSkids(false);
    return;
  }
  SoundManager* sound = Game::sound();
  if (_tireScreechSource && _tireScreechTimeout <= 0 && sound && !sound->_sfxTireScreech.empty()) {
    const auto& clips = sound->_sfxTireScreech;
    const vb::AudioClipPtr& clip = clips[static_cast<size_t>(SoundManager::random().Range(0, static_cast<int>(clips.size())))];
    sound->PlaySfxClip(clip, SCREECH_VOLUME, SoundManager::random().Range(0.6f, 1.4f), _tireScreechSource.get());
    _tireScreechTimeout = clip ? static_cast<float>(clip->length() * 0.5) : 0.0f;
  }
  StartSkids();
}

void Car::StartSkids() {
  if (!_skidTemplate) return;
  for (int index : REAR_TIRES) {
    vb::Transform* anchor = RearAnchor(index);
    if (!anchor || anchor->entity().activeSelf()) continue;
    anchor->entity().SetActive(true);
    _activeSkids.emplace_back(_skidTemplate.Instantiate(anchor->position(), anchor->rotation(), anchor));
  }
}

void Car::ClearAllSKids() { DetachSkids(true); }

// The rear anchors are switched off directly (not through each mark's parent), so an anchor whose mark
// was destroyed early by its own timer still frees up for the next slide.
void Car::DetachSkids(bool destroy) {
  if (_activeSkids.empty()) return;
  for (const auto& mark : _activeSkids) {
    if (!mark) continue;
    mark->transform().SetParent(nullptr, true);
    if (destroy) vb::Destroy(*mark);
  }
  _activeSkids.clear();
  for (int index : REAR_TIRES)
    if (vb::Transform* anchor = RearAnchor(index)) anchor->entity().SetActive(false);
}

vb::Transform* Car::RearAnchor(int index) const {
  return static_cast<size_t>(index) < _skidPos.size() ? _skidPos[static_cast<size_t>(index)].get() : nullptr;
}

// Poses are written only when they change visibly, so a car going straight or standing still costs nothing here.
void Car::PoseWheelsAndRoll() { UpdateWheelsAndRoll(_stepSideways, _stepYawRate); }

void Car::UpdateWheelsAndRoll(float sideways, float yawRate) {
  if (!(std::fabs(yawRate - _shownYawRate) < SHOWN_YAW_RATE_STEP)) {
    _shownYawRate = yawRate;
    if (_tires.size() >= 2) {
      const vb::Quat steer = vb::Quat::Euler(_tireRotation * yawRate);
      for (size_t i = 0; i < 2; ++i)
        if (_tires[i]) _tires[i]->SetLocalRotation(steer);
    }
    if (_steeringWheelCenter)
      _steeringWheelCenter->SetLocalEulerAngles(_steeringWheelLocalEulers -
                                                vb::Vec3{0, 0, yawRate * STEERING_WHEEL_DEGREES_PER_YAW_RATE});
  }
  const float roll = _rollScale *
                     MathUtil::LerpBetween(0, 1, _rollLateralVelRange.x, _rollLateralVelRange.y, std::fabs(sideways)) *
                     Sign(sideways);
  if (_bodyObj && !(std::fabs(roll - _shownRoll) < SHOWN_ROLL_STEP)) {
    _shownRoll = roll;
    vb::Transform& bodyT = _bodyObj->transform();
    const vb::Vec3 e = bodyT.localEulerAngles();
    bodyT.SetLocalEulerAngles({e.x, e.y, roll});
  }
}

// ---- menus ----

void Car::InitForFe() {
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
    _bodyObj->transform().SetLocalEulerAngles({e.x, e.y, 0});
  }
  if (_tires.size() >= 2)
    for (size_t i = 0; i < 2; ++i)
      if (_tires[i]) _tires[i]->SetLocalRotation(vb::Quat::identity());
  _shownYawRate = _shownRoll = std::numeric_limits<float>::quiet_NaN(); // the next pose draws them afresh
  for (const auto& fx : _burstFx)
    if (fx) fx->Stop();
  ClearAllSKids();
  SetEnabled(false);
  SetDefaultColor();
}

} // namespace Tovi
