/*
 * Stops a match by setting the world's time scale to 0 and later puts back the scale it had. Each
 * Update looks at the pads first, then either checks whether a running pause should end or whether
 * an input should begin one. Pause and Resume make every change of state, and the frame numbers
 * they note keep one press from acting twice. Leaving goes through a confirmation and resumes
 * before the director is told.
 */
#include "game/match/MatchPause.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputDevice.h"
#include "engine/input/PlayerDevices.h"
#include "engine/input/UiInput.h"
#include "engine/ui/Label.h"
#include "game/audio/SoundManager.h"
#include "game/match/Gameplay_Driving.h"
#include "game/shell/EntityExtension.h"
#include "game/shell/Game.h"
#include "game/text/LocalizationUtil.h"

#include <string>

namespace Tovi {
namespace {

bool Pausable(const Gameplay_Driving* director) { return director && director->isPlaying(); }

} // namespace

void MatchPause::Update() {
  WatchPads();
  const Gameplay_Driving* director = Game::gameplay();
  const bool pausePressed =
      vb::InputDevice::ofPlayer(0).pause().wasPressedThisFrame || vb::InputDevice::ofPlayer(1).pause().wasPressedThisFrame;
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
  // If this frame's press has already resumed the match, the same press would otherwise pause it
  // again here.
  if (Pausable(director) && (pausePressed || ui.cancel || focusLost) && vb::Time::frameCount() != _resumedOnFrame) Pause();
}

void MatchPause::WatchPads() {
  const Gameplay_Driving* director = Game::gameplay();
  if (!director || !director->isMatchRunning()) _askedForPad = {};
  int lostBy = vb::UiInput::current().padLostBy;
  // Player two at the controls without a pad (it went before the match began) is asked for one, once.
  if (lostBy < 0 && vb::PlayerDevices::current().isWaitingForPad(1) && !_askedForPad[1] && Pausable(director) &&
      director->playersAtTheControls() > 1)
    lostBy = 1;
  if (lostBy >= 0 && Pausable(director) && director->playersAtTheControls() > 0) {
    _askedForPad[static_cast<size_t>(lostBy)] = true;
    Pause();
  }
  // The flag stays set through a Resume while the pad is still missing, so the check for player
  // two above does not pause the match again every frame. Once the player no longer waits for a
  // pad it clears, and a later loss asks anew.
  for (int player = 0; player < 2; ++player)
    if (!vb::PlayerDevices::current().isWaitingForPad(player)) _askedForPad[static_cast<size_t>(player)] = false;
  ShowPadAsk();
}

// With both pads missing the label names player two; when that flag clears, the next call names
// player one.
void MatchPause::ShowPadAsk() {
  vb::Label* ask = _padAsk.get();
  if (!ask) return;
  // Player two's pad first: player one still has the keyboard.
  const int player = _askedForPad[1] ? 1 : _askedForPad[0] ? 0 : -1;
  ask->entity().SetActive(_paused && player >= 0);
  if (player >= 0) ask->SetText(PadAskText(player));
}

std::string MatchPause::PadAskText(int player) {
  const std::string who = LocalizationUtil::GetString(player == 1 ? "PLAYER_TWO" : "PLAYER_ONE");
  return LocalizationUtil::GetStringWithParams("PAD_UNPLUGGED", {who});
}

void MatchPause::Pause() {
  // A second call while paused would save a scale of 0, and Resume would then leave the game
  // standing still.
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

void MatchPause::AskLeave() {
  const Gameplay_Driving* director = Game::gameplay();
  const bool two = director && director->playersAtTheControls() > 1;
  // Two players come before the match type: a quick match with two at the controls still asks who
  // leaves.
  const char* question = two ? "LEAVE_WHO" : director && director->_quickMatch ? "LEAVE_CONFIRM_QUICK" : "LEAVE_CONFIRM";
  if (vb::Label* text = _leaveText.get()) text->SetText(LocalizationUtil::GetString(question));
  if (_leaveAll) _leaveAll->SetActive(!two);
  if (_leaveOne) _leaveOne->SetActive(two);
  EntityExtension::SetShown(_confirm, true);
}

void MatchPause::CancelLeave() { EntityExtension::SetShown(_confirm, false); }

void MatchPause::ConfirmLeave() {
  // Resuming first gives the match its time scale back and closes the screens before the director
  // acts.
  Resume();
  if (Gameplay_Driving* director = Game::gameplay()) director->LeaveMatch();
}

void MatchPause::ConfirmLeaveAs(int player) {
  Resume();
  if (Gameplay_Driving* director = Game::gameplay()) director->LeaveAsPlayer(player);
}

void MatchPause::OnDisable() {
  Resume();
  _askedForPad = {};
  // With the pause over and the flags cleared, this hides the label.
  ShowPadAsk();
}

} // namespace Tovi
