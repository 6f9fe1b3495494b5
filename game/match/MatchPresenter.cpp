/*
 * Reads the match's events once a frame and turns each into pictures and sounds. `LateUpdate`
 * takes what is newer than `_seen` and hands each event to `Present`, which shows the pictures
 * first and then picks the sound, so pictures still appear when there is no sound manager. A
 * goal's blast, ring, camera shake and roar share one strength from `GoalPower`. The last blast is
 * remembered in `_goalBlast` so that it can be removed once a replay plays.
 */
#include "game/match/MatchPresenter.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/cars/Shockwave.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/InstantReplay.h"
#include "game/match/MatchEvents.h"
#include "game/match/Pitch.h"
#include "game/match/ScoreBox.h"
#include "game/shell/Game.h"

#include <algorithm>

namespace Tovi {
namespace {

constexpr float USER_GOAL_VOLUME = 0.65f;
constexpr float CALL_PITCH = 1.5f; ///< "GO" and "OVERTIME" beep higher
constexpr float CRASH_VOLUME_MIN = 0.2f;
constexpr float CRASH_VOLUME_MAX = 0.7f;
constexpr float FULL_POWER_SPEED = 30; ///< m/s: a ball this fast sets the goal's effects at full strength
constexpr float RING_START_RADIUS = 1;
constexpr float RING_END_RADIUS_MIN = 9;
constexpr float RING_END_RADIUS_MAX = 20;
constexpr float RING_SECS = 0.75f;
constexpr float RING_HEIGHT = 0.15f; ///< the ring runs along the floor, whatever the ball's height
constexpr float ROAR_VOLUME_MIN = 0.55f;
constexpr float BLAST_INSIDE = 1.5f; ///< metres inside the goal line the blast is set off

} // namespace

void MatchPresenter::ShowPictures(const MatchEvent& event) {
  if (event.type == eMatchEvent::Crash) {
    // The event's car reference can be empty; then the crash shows no sparks, though its sound
    // still plays.
    if (Car* car = event.car.get()) car->ShowCrash(event.point);
  } else if (event.type == eMatchEvent::Goal) {
    const Gameplay_Driving* director = Director();
    ScoreBox* box = !director ? nullptr : event.userTeam ? director->_userScoreBox.get() : director->_cpuScoreBox.get();
    if (box) box->ShowScore(event.value);
    PresentGoal(event);
  }
}

Gameplay_Driving* MatchPresenter::Director() {
  // Looked up again for as long as the reference is empty, so callers must be ready for null.
  if (!_director) _director = GetComponent<Gameplay_Driving>();
  return _director.get();
}

void MatchPresenter::LateUpdate() {
  Gameplay_Driving* director = Director();
  MatchEvents* events = director ? director->events() : nullptr;
  if (!events) return;
  for (const MatchEvent& event : events->Since(_seen)) Present(event);
  // Without moving this mark, every later frame would present the same events again.
  _seen = events->lastSerial();
  // The explosion stands frozen with the rest of the world; the replay shows the play before it.
  const InstantReplay* replay = director->replay();
  if (_goalBlast && replay && replay->isPlaying()) {
    vb::Destroy(*_goalBlast);
    _goalBlast = nullptr;
  }
}

float MatchPresenter::GoalPower(float speed) { return vb::Mathf::Clamp01(speed / FULL_POWER_SPEED); }

void MatchPresenter::PresentGoal(const MatchEvent& event) {
  const float power = GoalPower(event.speed);
  if (_goalBlastTemplate) {
    // It bursts out of the mouth onto the pitch, where the net does not hide it.
    const float mouthZ = std::clamp(event.point.z, -Pitch::HALF_LENGTH + BLAST_INSIDE, Pitch::HALF_LENGTH - BLAST_INSIDE);
    // With the goal line at 55, a ball counted at z = 56 sets off its blast at 53.5; x and height
    // stay the ball's own.
    const vb::Vec3 at{event.point.x, event.point.y, mouthZ};
    vb::Entity& blast = _goalBlastTemplate.Instantiate(at, vb::Quat::identity());
    _goalBlast = blast;
    // The ring is optional: a template without a `Shockwave` still bursts.
    if (Shockwave* ring = blast.GetComponentInChildren<Shockwave>()) {
      ring->transform().SetPosition({at.x, RING_HEIGHT, at.z});
      // A ball at 15 m/s has power 0.5, so the ring grows from 1 to 14.5 and the default shake
      // starts at 0.9.
      ring->Init(vb::Mathf::Lerp(RING_END_RADIUS_MIN, RING_END_RADIUS_MAX, power), RING_SECS, RING_START_RADIUS);
    }
  }
  // Every view jolts: both of a split screen.
  for (vb::CameraBrain* brain : vb::World::Current().FindAll<vb::CameraBrain>())
    brain->Shake(_goalShake * (1 + power), _goalShakeSecs);
  // Stands outside the template check, so the crowd roars even when no blast is set; the same 15
  // m/s ball gives volume 0.775.
  if (SoundManager* sound = Game::sound()) sound->PlayOneShot(_crowdRoarSfx, vb::Mathf::Lerp(ROAR_VOLUME_MIN, 1, power));
}

void MatchPresenter::Present(const MatchEvent& event) {
  ShowPictures(event);
  SoundManager* sound = Game::sound();
  const Gameplay_Driving* director = Director();
  if (!sound || !director) return;
  switch (event.type) {
  case eMatchEvent::SetUp:
    sound->StopMusic();
    break;
  case eMatchEvent::Countdown:
    // Values above zero are the counted numbers; zero is "GO", the same clip at a higher pitch.
    if (event.value > 0)
      sound->PlayOneShot(director->_timerSfx, 1);
    else
      sound->PlaySfxClip(director->_timerSfx, 1, CALL_PITCH);
    break;
  case eMatchEvent::KickOff:
    // Only a kick-off with value 0 starts the music; others leave it as it is.
    if (event.value == 0) sound->PlayGameplayMusic();
    break;
  case eMatchEvent::ClockMark:
    sound->PlayOneShot(director->_timerSfx, 1);
    break;
  case eMatchEvent::Overtime:
    sound->PlaySfxClip(director->_timerSfx, 1, CALL_PITCH);
    break;
  case eMatchEvent::Goal:
    if (event.userTeam)
      sound->PlayOneShot(director->_goalHornSfx, USER_GOAL_VOLUME);
    else
      sound->PlayOneShot(director->_cpuGoalSfx, 1);
    break;
  case eMatchEvent::Result:
    sound->StopMusic();
    // Plays at full volume for either team, unlike the user's goal horn at 0.65.
    sound->PlayOneShot(event.userTeam ? director->_goalHornSfx : director->_cpuGoalSfx, 1);
    break;
  case eMatchEvent::Crash:
    sound->PlayRandomOneShot(sound->_sfxCrash, SoundManager::random().Range(CRASH_VOLUME_MIN, CRASH_VOLUME_MAX));
    break;
  // Silent here. Listing them instead of using a default lets a compiler that checks enum switches
  // point out a new event type.
  case eMatchEvent::Touch:
  case eMatchEvent::Burst:
    break;
  }
}

} // namespace Tovi
