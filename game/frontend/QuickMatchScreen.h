#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/QuickMatchSetup.h"

namespace vb {
class Label;
}

namespace Tovi {

class LocalText;

/// The quick-match screen: steps through the arena look, the length, the opponents' driver and strength and the
/// player's car among the cars owned, stores each choice, and starts a match outside the ladder. After
/// such a match it shows the score and offers a rematch with the same choices.
class QuickMatchScreen : public vb::Component {
public:
  /// A choice on the screen.
  enum class eChoice { Look, Length, Opponents, Strength, Car };

  vb::Ref<vb::Label> _lookText;      ///< the arena look chosen
  vb::Ref<vb::Label> _lengthText;    ///< the length chosen
  vb::Ref<vb::Label> _opponentsText; ///< the opponents' computer driver
  vb::Ref<vb::Label> _strengthText;  ///< the opponents' league
  vb::Ref<vb::Label> _carText;       ///< the player's car
  vb::Ref<vb::Label> _resultText;    ///< the last quick match's result and score (hidden before one)
  vb::Ref<LocalText> _startCaption;  ///< the start button's caption: start, or rematch after a match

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
  /// Starts a quick match with the choices on show.
  void StartMatch();
  /// The choices on show.
  const QuickMatchSetup& setup() const { return _setup; }

private:
  void Open(bool afterMatch);
  void Refresh();
  int StepCar(int step) const;
  QuickMatchSetup _setup;
};

} // namespace Tovi
