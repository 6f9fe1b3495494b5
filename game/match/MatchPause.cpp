#include "game/match/MatchPause.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputDevice.h"
#include "engine/input/UiInput.h"
#include "game/audio/SoundManager.h"
#include "game/match/Gameplay_Driving.h"
#include "game/shell/EntityExtension.h"
#include "game/shell/Game.h"

namespace Tovi {
namespace {

bool Pausable(const Gameplay_Driving* director) { return director && director->isPlaying(); }

} // namespace

void MatchPause::Update() {
  const Gameplay_Driving* director = Game::gameplay();
  const bool pausePressed = vb::InputDevice::active().pause().wasPressedThisFrame;
  if (_paused) {
    if (!director || !director->isMatchRunning())
      Resume();
    else if (pausePressed && vb::Time::frameCount() != _pausedOnFrame)
      Resume();
    return;
  }
  if (director && director->isShowingReplay()) return; // its keys skip it
  const vb::UiInput& ui = vb::UiInput::current();
  // An unattended run (the computer drives the player's car) plays on when the window loses the focus.
  const bool focusLost = ui.focusLost && _pauseOnFocusLoss && director && !director->_autoPilot;
  if (Pausable(director) && (pausePressed || ui.cancel || focusLost) && vb::Time::frameCount() != _resumedOnFrame) Pause();
}

void MatchPause::Pause() {
  if (_paused || !Pausable(Game::gameplay())) return;
  _paused = true;
  _pausedOnFrame = vb::Time::frameCount();
  _resumeScale = vb::Time::timeScale();
  vb::Time::SetTimeScale(0);
  if (SoundManager* sound = Game::sound()) sound->DuckMusic(true);
  EntityExtension::SetShown(_confirm, false);
  EntityExtension::SetShown(_screen, true);
  vb::Log::Info("Match", "paused");
}

void MatchPause::Resume() {
  if (!_paused) return;
  _paused = false;
  _resumedOnFrame = vb::Time::frameCount();
  vb::Time::SetTimeScale(_resumeScale);
  if (SoundManager* sound = Game::sound()) sound->DuckMusic(false);
  EntityExtension::SetShown(_confirm, false);
  EntityExtension::SetShown(_screen, false);
  vb::Log::Info("Match", "resumed");
}

void MatchPause::Back() {
  if (vb::Time::frameCount() != _pausedOnFrame) Resume();
}

void MatchPause::AskLeave() { EntityExtension::SetShown(_confirm, true); }

void MatchPause::CancelLeave() { EntityExtension::SetShown(_confirm, false); }

void MatchPause::ConfirmLeave() {
  Resume();
  if (Gameplay_Driving* director = Game::gameplay()) director->LeaveMatch();
}

void MatchPause::OnDisable() { Resume(); }

} // namespace Tovi
