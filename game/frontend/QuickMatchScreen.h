#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PlayerDevices.h"
#include "game/match/QuickMatchSetup.h"

namespace vb {
class Entity;
class Label;
} // namespace vb

namespace Tovi {

class LocalText;

/// The quick-match screen: steps through the arena look, the length, the opponents' driver and strength and the
/// player's car among the cars owned, stores each choice, and starts a match outside the ladder. While it
/// shows, a second player joins by pressing a button on a pad of their own or the join key of the arrow
/// keys (vb::PlayerDevices); the screen shows with which, and the second player's choices (Together or
/// Versus, their car) until they drop out. While the second player's pad is unplugged it asks for it back, as
/// the pause screen does: the next pad plugged in is theirs, or they drop out. After such a match it shows the score and offers a
/// rematch with the same choices.
class QuickMatchScreen : public vb::Component {
public:
  /// A choice on the screen.
  enum class eChoice { Look, Length, Opponents, Strength, Car, Mode, SecondCar };

  vb::Ref<vb::Label> _lookText;          ///< the arena look chosen
  vb::Ref<vb::Label> _lengthText;        ///< the length chosen
  vb::Ref<vb::Label> _opponentsText;     ///< the opponents' computer driver
  vb::Ref<vb::Label> _strengthText;      ///< the opponents' league
  vb::Ref<vb::Label> _carText;           ///< the player's car
  vb::Ref<vb::Entity> _joinPrompt;       ///< how a second player joins (shown until one has)
  vb::Ref<vb::Label> _secondPlayerText;  ///< the device the second player joined with (shown once joined)
  vb::Ref<vb::Label> _padAsk;            ///< asks for the second player's unplugged pad back (shown while they wait)
  vb::Ref<vb::Entity> _dropButton;       ///< lets the second player drop out (shown once joined)
  vb::Ref<vb::Entity> _secondPlayerRows; ///< the second player's choices (shown once joined)
  vb::Ref<vb::Label> _modeText;          ///< Together or Versus
  vb::Ref<vb::Label> _secondCarText;     ///< the second player's car
  vb::Ref<vb::Entity> _title;            ///< the screen's title, in whose place a result shows
  vb::Ref<vb::Label> _resultText;        ///< the last quick match's result and score (hidden before one)
  vb::Ref<LocalText> _startCaption;      ///< the start button's caption: start, or rematch after a match

  /// Opens the screen on the stored choices.
  void Show();
  /// Opens the screen after a quick match: its result, its score and the rematch offer.
  void ShowResult(int userGoals, int cpuGoals);
  /// Closes the screen.
  void Hide();
  /// True while the screen shows.
  bool isShown() const;
  /// Moves one choice `step` places on (wrapping around) and stores the choices.
  void Step(eChoice choice, int step);
  /// Starts a quick match with the choices on show, for two when a second player has joined.
  void StartMatch();
  /// The second player drops out (their device drives the first player's car again).
  void DropSecondPlayer();
  /// The choices on show.
  const QuickMatchSetup& setup() const { return _setup; }

protected:
  /// Shows a join, a drop-out or an unplugged pad as it happens.
  void Update() override;
  /// Joining closes with the screen.
  void OnDisable() override;

private:
  void Open(bool afterMatch);
  void Refresh();
  void RefreshSecondPlayer();
  /// The next owned car `step` places on from `from`, never `avoid`; `from` when there is none.
  int StepCar(int from, int step, int avoid) const;
  /// Gives the second player an owned car other than the first player's (-1 when there is none).
  void KeepCarsApart();
  QuickMatchSetup _setup;
  vb::PlayerDevices::Seat _shownSeat = vb::PlayerDevices::Seat::None;
  bool _shownWaiting = false; ///< the pad ask shows
};

} // namespace Tovi
