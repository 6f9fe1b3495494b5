/*
 * Keeps one chase camera per component in step with a player's stored choice. Each frame it
 * handles the toggle button, refreshes the camera's targets, and then switches the camera's entity
 * on or off according to isLive, the same test that viewHeading uses to pick which camera's yaw to
 * report.
 */
#include "game/match/BallCam.h"

#include "engine/core/Entity.h"
#include "engine/input/InputDevice.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/services/Prefs.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/shell/Game.h"

namespace Tovi {

namespace {

const char* PrefOf(int player) { return player == 1 ? BallCam::SECOND_PREF : BallCam::PREF; }

// Player two sees a view of their own only while the split screen's second view is on.
bool HasOwnView(const Gameplay_Driving& director, int player) {
  if (player == 0) return true;
  const vb::CameraBrain* second = director._secondViewBrain.get();
  return second && second->isActiveAndEnabled();
}

} // namespace

// A key that was never stored reads as 0, so the ball cam starts off.
bool BallCam::isOn(int player) { return vb::Prefs::GetInt(PrefOf(player), 0) != 0; }

void BallCam::Toggle(int player) {
  vb::Prefs::SetInt(PrefOf(player), isOn(player) ? 0 : 1);
  vb::Prefs::Save();
}

bool BallCam::isLive() const {
  const Gameplay_Driving* director = Game::gameplay();
  // The stored choice alone is not enough: when the director switches to another camera, this one
  // gives way and returns later without a new press.
  return isOn(_player) && _camera && director && director->isMatchRunning() &&
         director->currentCam() == director->_gameplayCamera.get() && HasOwnView(*director, _player);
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
  // Handled before isLive is read below, so a press takes effect in the same frame.
  if (director->isPlaying() && vb::InputDevice::ofPlayer(_player).ballCam().wasPressedThisFrame) Toggle(_player);
  // Looked up every frame, so a replaced car is picked up; while there is none, the previous
  // target stays.
  if (const Car* car = (_player == 1 ? director->_secondPlayerCar : director->_userCar).get())
    _camera->follow = &car->transform();
  if (const Ball* ball = director->_ball.get()) _camera->lookAt = &ball->transform();
  const bool live = isLive();
  // Switched only on a change, after the targets are set, so the camera does not appear with
  // outdated aim.
  if (_camera->entity().activeSelf() != live) _camera->entity().SetActive(live);
}

} // namespace Tovi
