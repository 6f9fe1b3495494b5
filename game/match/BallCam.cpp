#include "game/match/BallCam.h"

#include "engine/core/Entity.h"
#include "engine/input/InputDevice.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/services/Prefs.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/shell/Game.h"

namespace Tovi {

bool BallCam::isOn() { return vb::Prefs::GetInt(PREF, 0) != 0; }

void BallCam::Toggle() {
  vb::Prefs::SetInt(PREF, isOn() ? 0 : 1);
  vb::Prefs::Save();
}

bool BallCam::isLive() const {
  const Gameplay_Driving* director = Game::gameplay();
  return isOn() && _camera && director && director->isMatchRunning() && director->currentCam() == director->_gameplayCamera.get();
}

float BallCam::viewHeading() const {
  if (isLive()) return _camera->heading();
  const Gameplay_Driving* director = Game::gameplay();
  const vb::VirtualCamera* current = director ? director->currentCam() : nullptr;
  return current ? current->heading() : 0.0f;
}

void BallCam::Update() {
  const Gameplay_Driving* director = Game::gameplay();
  if (!director || !_camera) return;
  if (director->isPlaying() && vb::InputDevice::active().ballCam().wasPressedThisFrame) Toggle();
  if (const Car* car = director->_userCar.get()) _camera->follow = &car->transform();
  if (const Ball* ball = director->_ball.get()) _camera->lookAt = &ball->transform();
  const bool live = isLive();
  if (_camera->entity().activeSelf() != live) _camera->entity().SetActive(live);
}

} // namespace Tovi
