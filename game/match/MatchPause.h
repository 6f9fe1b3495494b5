#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace vb {
class Entity;
}

namespace Tovi {

/// Pauses a match the player plays: Escape (the interface's cancel), the input device's pause button
/// (P, pad Start) or the window losing the focus stop the game clock, physics and every game-time wait
/// (the world's time scale goes to 0), duck the music and show the pause screen; the pause button,
/// Escape or Resume go on exactly where the match stood. Leaving asks first and counts as a loss.
/// Unattended runs (the computer drives the player's car) never pause when the window loses the focus.
class MatchPause : public vb::Component {
public:
  vb::Ref<vb::Entity> _screen;   ///< the pause screen: Resume, Settings, Leave match (content)
  vb::Ref<vb::Entity> _confirm;  ///< "leave the match?" over it (content)
  bool _pauseOnFocusLoss = true; ///< the window losing the focus pauses (windowed tests sharing a display turn it off)

  /// True while a match is paused.
  bool isPaused() const { return _paused; }
  /// Pauses the match now (nothing when none is being played or it is paused already).
  void Pause();
  /// Goes on with the match (nothing when not paused).
  void Resume();
  /// Escape or pad B on the pause screen: resumes, except in the frame the pause began (the same press).
  void Back();
  /// Shows the leave confirmation.
  void AskLeave();
  /// Closes the leave confirmation, staying paused.
  void CancelLeave();
  /// Leaves the match: it ends at once as a loss and the front end takes over.
  void ConfirmLeave();

protected:
  /// Watches for the pause inputs, and resumes when the match ends some other way.
  void Update() override;
  /// A pause left behind would stop the game for good.
  void OnDisable() override;

private:
  bool _paused = false;
  float _resumeScale = 1;       ///< the time scale the match had
  uint64_t _pausedOnFrame = 0;  ///< the frame whose press paused
  uint64_t _resumedOnFrame = 0; ///< the frame whose press resumed (it pauses nothing again)
};

} // namespace Tovi
