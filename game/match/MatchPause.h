#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <string>

namespace vb {
class Entity;
class Label;
} // namespace vb

namespace Tovi {

/// Pauses a match the player plays: Escape (the interface's cancel), either player's pause button
/// (P, pad Start), the window losing the focus or a player's pad unplugged stop the game clock, physics
/// and every game-time wait (the world's time scale goes to 0), duck the music and show the pause screen;
/// the pause button, Escape or Resume go on exactly where the match stood. While an unplugged pad is
/// missing the screen asks for it back. Leaving asks first: on the ladder it counts as a loss, a quick
/// match counts nothing, and with two at the controls the one who leaves hands their car to the computer.
/// Unattended runs (the computer drives the player's car) never pause when the window loses the focus.
class MatchPause : public vb::Component {
public:
  vb::Ref<vb::Entity> _screen;   ///< the pause screen: Resume, Settings, Leave match (content)
  vb::Ref<vb::Entity> _confirm;  ///< "leave the match?" over it (content)
  vb::Ref<vb::Label> _leaveText; ///< the confirmation's question (content)
  vb::Ref<vb::Entity> _leaveAll; ///< the confirmation's Yes, when one player is at the controls (content)
  vb::Ref<vb::Entity> _leaveOne; ///< the confirmation's "player 1" and "player 2", when two are (content)
  vb::Ref<vb::Label> _padAsk;    ///< asks for an unplugged pad back (content)
  bool _pauseOnFocusLoss = true; ///< the window losing the focus pauses (windowed tests sharing a display turn it off)

  /// The words that ask a player (0 or 1) for their unplugged pad back.
  static std::string PadAskText(int player);
  /// True while a match is paused.
  bool isPaused() const { return _paused; }
  /// Pauses the match now (nothing when none is being played or it is paused already).
  void Pause();
  /// Goes on with the match (nothing when not paused).
  void Resume();
  /// Escape or pad B on the pause screen: resumes, except in the frame the pause began (the same press).
  void Back();
  /// Shows the leave confirmation, worded for the match: the ladder's, a quick match's, or two players'.
  void AskLeave();
  /// Closes the leave confirmation, staying paused.
  void CancelLeave();
  /// Leaves the match: it ends at once as a loss and the front end takes over.
  void ConfirmLeave();
  /// One of two players leaves (0 or 1): the computer drives their car, and the match goes on.
  void ConfirmLeaveAs(int player);

protected:
  /// Watches for the pause inputs, and resumes when the match ends some other way.
  void Update() override;
  /// A pause left behind would stop the game for good.
  void OnDisable() override;

private:
  /// Pauses for a player's pad unplugged this frame, and keeps the ask for it while it is missing.
  void WatchPads();
  void ShowPadAsk();

  bool _paused = false;
  std::array<bool, 2> _askedForPad{}; ///< by player: their pad went during this match and is asked for
  float _resumeScale = 1;             ///< the time scale the match had
  uint64_t _pausedOnFrame = 0;        ///< the frame whose press paused
  uint64_t _resumedOnFrame = 0;       ///< the frame whose press resumed (it pauses nothing again)
};

} // namespace Tovi
