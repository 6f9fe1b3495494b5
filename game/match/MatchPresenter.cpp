#include "game/match/MatchPresenter.h"

#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/MatchEvents.h"
#include "game/match/ScoreBox.h"
#include "game/shell/Game.h"

namespace Tovi {
namespace {

constexpr float USER_GOAL_VOLUME = 0.65f;
constexpr float CALL_PITCH = 1.5f; ///< "GO" and "OVERTIME" beep higher
constexpr float CRASH_VOLUME_MIN = 0.2f;
constexpr float CRASH_VOLUME_MAX = 0.7f;

} // namespace

void MatchPresenter::ShowPictures(const MatchEvent& event) {
  if (event.type == eMatchEvent::Crash) {
    if (Car* car = event.car.get()) car->ShowCrash(event.point);
  } else if (event.type == eMatchEvent::Goal) {
    const Gameplay_Driving* director = Director();
    ScoreBox* box = !director ? nullptr : event.userTeam ? director->_userScoreBox.get() : director->_cpuScoreBox.get();
    if (box) box->ShowScore(event.value);
  }
}

Gameplay_Driving* MatchPresenter::Director() {
  if (!_director) _director = GetComponent<Gameplay_Driving>();
  return _director.get();
}

void MatchPresenter::LateUpdate() {
  Gameplay_Driving* director = Director();
  MatchEvents* events = director ? director->events() : nullptr;
  if (!events) return;
  for (const MatchEvent& event : events->Since(_seen)) Present(event);
  _seen = events->lastSerial();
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
    if (event.value > 0)
      sound->PlayOneShot(director->_timerSfx, 1);
    else
      sound->PlaySfxClip(director->_timerSfx, 1, CALL_PITCH);
    break;
  case eMatchEvent::KickOff:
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
    sound->PlayOneShot(event.userTeam ? director->_goalHornSfx : director->_cpuGoalSfx, 1);
    break;
  case eMatchEvent::Crash:
    sound->PlayRandomOneShot(sound->_sfxCrash, SoundManager::random().Range(CRASH_VOLUME_MIN, CRASH_VOLUME_MAX));
    break;
  case eMatchEvent::Touch:
  case eMatchEvent::Burst:
    break;
  }
}

} // namespace Tovi
