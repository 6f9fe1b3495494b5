/*
 * Poses a car's models and drives its effects and sounds each frame from the state its physics
 * step and drive command left. LateUpdate is the hub: it passes the car through flames, trails and
 * roar, screech and marks, wheels and roll, and finally the aim arrow. ShowReplayed takes the same
 * models over and makes LateUpdate return early until EndReplay. The `_shown...` fields remember
 * what was last written, and NaN in them forces the next write. A skid is tracked in two places
 * that must agree: the marks in `_activeSkids` and the active flag of the rear anchors.
 */
#include "game/cars/CarLooks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/cars/BurstLooks.h"
#include "game/cars/Car.h"
#include "game/cars/eTire.h"
#include "game/match/ReplayBuffer.h"
#include "game/shell/Game.h"
#include "game/shell/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace Tovi {
namespace {

constexpr int REAR_TIRES[] = {static_cast<int>(eTire::BACK_L), static_cast<int>(eTire::BACK_R)};
constexpr float SCREECH_VOLUME = 0.1f;
constexpr float SCREECH_PITCH_MIN = 0.6f;
constexpr float SCREECH_PITCH_MAX = 1.4f;
// A yaw rate of 2 radians per second turns the steering wheel 30 degrees from rest.
constexpr float STEERING_WHEEL_DEGREES_PER_YAW_RATE = 15;
// Changes smaller than these are not drawn again: a tenth of a degree of wheel or a hundredth of a degree of roll.
constexpr float SHOWN_YAW_RATE_STEP = 0.005f;
constexpr float SHOWN_ROLL_STEP = 0.01f;
constexpr double SHOWN_ROLL_DISTANCE_STEP = 0.002; ///< metres rolled before the wheels are turned again
// Floor for the radius read from a hub's height, so a hub at or below 0 neither divides by zero
// nor reverses the spin.
constexpr double MIN_WHEEL_RADIUS = 0.05;

vb::Transform* RearAnchor(const Car& car, int index) {
  return static_cast<size_t>(index) < car._skidPos.size() ? car._skidPos[static_cast<size_t>(index)].get() : nullptr;
}

} // namespace

// Looks the car up on first use and tries again while it is null. Capture is const and reads
// `_car` directly, so it writes nothing until some other method has come through here.
Car* CarLooks::car() {
  if (!_car) _car = GetComponent<Car>();
  return _car.get();
}

void CarLooks::Start() {
  for (vb::Ref<vb::AudioSource>* slot : {&_tireScreechSource, &_burstSource}) {
    vb::AudioSource& source = entity().AddComponent<vb::AudioSource>();
    source.SetPlayOnAwake(false);
    *slot = source;
  }
  _activeSkids.reserve(std::size(REAR_TIRES));
}

void CarLooks::OnDestroy() {
  for (vb::Ref<vb::AudioSource>* slot : {&_tireScreechSource, &_burstSource})
    if (*slot) vb::Destroy(**slot);
}

void CarLooks::LateUpdate() {
  Car* c = car();
  if (!c || _replaying) return;
  const bool live = c->isActiveAndEnabled();
  // A car live again (the menus straightened it meanwhile) is posed afresh.
  if (live && !_wasLive) {
    // NaN makes every "smaller than the step" test false, so wheels, steering wheel and roll are
    // all rewritten in this same frame.
    _shownYawRate = _shownRoll = std::numeric_limits<float>::quiet_NaN();
    _shownRolledDistance = std::numeric_limits<double>::quiet_NaN();
  }
  _wasLive = live;
  if (!live) {
    // The early return skips UpdateBurstTrailsAndRoar, which otherwise silences the roar.
    if (_burstSource) _burstSource->Stop();
    return;
  }
  if (_tireScreechTimeout > 0) _tireScreechTimeout = std::max(0.0f, _tireScreechTimeout - vb::Time::deltaTime());
  ShowBurst(*c, c->_command.burst);
  UpdateBurstTrailsAndRoar(*c);
  UpdateScreechAndSkids(*c);
  UpdateWheelsAndRoll(*c);
  UpdateAimArrow(*c);
}

// The first system stands for the whole list, and without it no flames change. Acting only when
// the wanted and playing states differ matters: a restart on every bursting frame would hold the
// flames at their beginning.
void CarLooks::ShowBurst(const Car& c, bool bursting) {
  if (c._burstFx.empty() || !c._burstFx.front()) return;
  const bool playing = c._burstFx.front()->isPlaying();
  if (bursting == playing) return;
  for (const auto& fx : c._burstFx) {
    if (!fx) continue;
    if (bursting)
      Car::RestartParticles(*fx);
    else
      fx->Stop();
  }
}

void CarLooks::UpdateBurstTrailsAndRoar(const Car& c) {
  const bool bursting = c._command.burst;
  const BurstLooks looks = BurstLooks::At(c._speed, c._maxBurstSpeed);
  for (const auto& trail : c._burstTrails) {
    if (!trail) continue;
    trail->emitting = bursting;
    // Width, time and alpha are left at their last bursting values once the burst ends.
    if (!bursting) continue;
    trail->width = looks.trailWidth;
    trail->time = looks.trailSecs;
    trail->color.a = looks.trailAlpha;
  }
  if (!_burstSource) return;
  SoundManager* sound = Game::sound();
  if (bursting && sound)
    sound->KeepLooping(*_burstSource, sound->_sfxBurst, looks.volume, looks.pitch);
  else
    _burstSource->Stop();
}

void CarLooks::UpdateScreechAndSkids(Car& c) {
  if (std::fabs(c.sideways()) <= c._tireScreechTriggerAmt) {
    // The slide is over: marks are let go but not destroyed.
    DetachSkids(c, false);
    return;
  }
  SoundManager* sound = Game::sound();
  if (_tireScreechSource && _tireScreechTimeout <= 0 && sound && !sound->_sfxTireScreech.empty()) {
    const vb::AudioClipPtr clip = SoundManager::PickRandomClip(sound->_sfxTireScreech);
    const float pitch = SoundManager::random().Range(SCREECH_PITCH_MIN, SCREECH_PITCH_MAX);
    sound->PlaySfxClip(clip, SCREECH_VOLUME, pitch, _tireScreechSource.get());
    // Half the clip's length must pass before the next screech, so a 1.2 s clip blocks for 0.6 s.
    // A null clip gives 0 and the next sliding frame tries again.
    _tireScreechTimeout = clip ? static_cast<float>(clip->length() * 0.5) : 0.0f;
  }
  StartSkids(c);
}

void CarLooks::StartSkids(Car& c) {
  if (!c._skidTemplate) return;
  for (int index : REAR_TIRES) {
    vb::Transform* anchor = RearAnchor(c, index);
    // An active anchor already has its mark, so calling this on every sliding frame adds no
    // duplicates. Anchors must therefore be inactive before a slide begins.
    if (!anchor || anchor->entity().activeSelf()) continue;
    anchor->entity().SetActive(true);
    _activeSkids.emplace_back(c._skidTemplate.Instantiate(anchor->position(), anchor->rotation(), anchor));
  }
}

// The rear anchors are switched off directly (not through each mark's parent), so an anchor whose mark
// was destroyed early by its own timer still frees up for the next slide.
void CarLooks::DetachSkids(Car& c, bool destroy) {
  if (_activeSkids.empty()) return;
  for (const auto& mark : _activeSkids) {
    if (!mark) continue;
    mark->transform().SetParent(nullptr, true);
    if (destroy) vb::Destroy(*mark);
  }
  _activeSkids.clear();
  for (int index : REAR_TIRES)
    if (vb::Transform* anchor = RearAnchor(c, index)) anchor->entity().SetActive(false);
}

// Poses are written only when they change visibly, so a car standing still costs nothing here.
void CarLooks::UpdateWheelsAndRoll(Car& c) {
  const vb::RigidBody* rb = c.body();
  const float yawRate = rb ? rb->angularVelocity().y : 0.0f;
  _rolledDistance += static_cast<double>(c._speed) * vb::Time::deltaTime();
  // Written as a negated "less than" so that NaN counts as a change. The comparison is with the
  // last shown value, not the last frame's, so slow movement adds up: at 0.0015 m per frame the
  // wheels turn on every second frame.
  const bool steered = !(std::fabs(yawRate - _shownYawRate) < SHOWN_YAW_RATE_STEP);
  const bool rolled = !(std::fabs(_rolledDistance - _shownRolledDistance) < SHOWN_ROLL_DISTANCE_STEP);
  if (steered || rolled) {
    _shownYawRate = yawRate;
    _shownRolledDistance = _rolledDistance;
    PoseTires(c, yawRate);
  }
  // Offset from the rest angles rather than the current ones, so turns do not accumulate.
  if (steered && c._steeringWheelCenter)
    c._steeringWheelCenter->SetLocalEulerAngles(c._steeringWheelLocalEulers -
                                                vb::Vec3{0, 0, yawRate * STEERING_WHEEL_DEGREES_PER_YAW_RATE});
  const float sideways = c.sideways();
  // The speed range covers magnitudes only, so the sign is put back afterwards. With the default
  // range and scale, 10 to the right gives -3 degrees and 10 to the left gives +3.
  const float roll = c._rollScale *
                     MathUtil::LerpBetween(0, 1, c._rollLateralVelRange.x, c._rollLateralVelRange.y, std::fabs(sideways)) *
                     vb::Mathf::Sign(sideways);
  if (c._bodyObj && !(std::fabs(roll - _shownRoll) < SHOWN_ROLL_STEP)) {
    _shownRoll = roll;
    vb::Transform& bodyT = c._bodyObj->transform();
    const vb::Vec3 e = bodyT.localEulerAngles();
    bodyT.SetLocalEulerAngles({e.x, e.y, roll});
  }
}

// Each wheel turns about its axle by the distance rolled over its radius (its hub's height); the front
// pair also steers with the yaw rate.
void CarLooks::PoseTires(Car& c, float yawRate) {
  for (size_t i = 0; i < c._tires.size(); ++i) {
    vb::Transform* tire = c._tires[i].get();
    if (!tire) continue;
    const double radius = std::max(MIN_WHEEL_RADIUS, static_cast<double>(tire->localPosition().y));
    // Reduced to one turn in double before narrowing, so precision holds as the distance grows.
    // For a radius of 0.4 and 3 m rolled, 7.5 rad leaves about 1.217 rad, or 69.7 degrees.
    // Reversing gives negative angles.
    const auto spin = static_cast<float>(std::fmod(_rolledDistance / radius, 2 * std::numbers::pi) * (180 / std::numbers::pi));
    const vb::Vec3 steer = i < 2 ? c._tireRotation * yawRate : vb::Vec3::zero();
    tire->SetLocalRotation(vb::Quat::Euler(steer + vb::Vec3{spin, 0, 0}));
  }
}

void CarLooks::UpdateAimArrow(Car& c) {
  if (vb::Transform* arrow = c._aimArrow.get()) arrow->SetLocalRotation(vb::Quat::Euler(0, c.aimAngle(), 0));
}

void CarLooks::ClearSkids() {
  Car* c = car();
  if (!c) return;
  // Reaches only marks still being laid; those released by an earlier slide are no longer in the
  // list.
  DetachSkids(*c, true);
  for (const auto& trail : c->_burstTrails)
    if (trail) trail->Clear();
}

void CarLooks::Capture(ReplayCar& into) const {
  const Car* c = _car.get();
  if (!c) return;
  // The shorter list sets the limit, and a missing wheel leaves its entry in `into` untouched.
  for (size_t i = 0; i < std::min(c->_tires.size(), into.tires.size()); ++i)
    if (const vb::Transform* tire = c->_tires[i].get()) into.tires[i] = tire->localRotation();
  if (c->_bodyObj) into.body = c->_bodyObj->transform().localRotation();
  into.burst = !c->_burstFx.empty() && c->_burstFx.front() && c->_burstFx.front()->isPlaying();
}

void CarLooks::ShowReplayed(const ReplayCar& shown, float deltaTime) {
  Car* c = car();
  if (!c) return;
  // Must run before `_replaying` is set, so that only the first frame of a replay does it.
  if (!_replaying) StopLiveTraces(*c);
  _replaying = true;
  for (size_t i = 0; i < std::min(c->_tires.size(), shown.tires.size()); ++i)
    if (vb::Transform* tire = c->_tires[i].get()) tire->SetLocalRotation(shown.tires[i]);
  if (c->_bodyObj) c->_bodyObj->transform().SetLocalRotation(shown.body);
  ShowBurst(*c, shown.burst);
  for (const auto& fx : c->_burstFx)
    if (fx) fx->Simulate(deltaTime);
}

// Marks and trails being laid would trace the replayed path, where game time stands still.
void CarLooks::StopLiveTraces(Car& c) {
  DetachSkids(c, false);
  for (const auto& trail : c._burstTrails)
    if (trail) {
      // The first live frame after the replay sets this again from the drive command.
      trail->emitting = false;
      trail->Clear();
    }
  if (_burstSource) _burstSource->Stop();
}

void CarLooks::EndReplay() {
  if (!_replaying) return;
  _replaying = false;
  // The next live LateUpdate then resets the shown values and overwrites the replay's poses.
  _wasLive = false; // posed afresh from the car
}

} // namespace Tovi
