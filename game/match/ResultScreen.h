#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace vb {
class Entity;
class Label;
} // namespace vb

namespace Tovi {

class Gameplay_Driving;
class Tournament;

/// The summary a decided match ends on, before the menus take over: the result and the score, each goal
/// with its minute, scorer and assist, every car's touches, shots and saves, the teams' possession and the
/// ladder step won or lost, with one button on to the menu. The director shows it and waits for it to
/// close; unattended runs close it themselves after a moment (at once in a world without a view).
class ResultScreen : public vb::Component {
public:
  vb::Ref<vb::Entity> _screen;              ///< the screen's root, hidden until a match ends (content)
  vb::Ref<vb::Label> _title;                ///< "VICTORY!" or "DEFEAT" in the team's colour
  vb::Ref<vb::Label> _score;                ///< the goal counts, the user team's first
  vb::Ref<vb::Label> _scorers;              ///< one line per goal, in order
  std::vector<vb::Ref<vb::Label>> _names;   ///< the table's first column, one row per car
  std::vector<vb::Ref<vb::Label>> _touches; ///< touches per car
  std::vector<vb::Ref<vb::Label>> _shots;   ///< shots per car
  std::vector<vb::Ref<vb::Label>> _saves;   ///< saves per car
  vb::Ref<vb::Label> _possession;           ///< both teams' share of the ball
  vb::Ref<vb::Label> _ladder;               ///< the ladder step won or lost
  float _unattendedSecs = 2.5f;             ///< how long an unattended run with a view shows it

  /// Fills the screen from the director's match and shows it.
  void Show(Gameplay_Driving& director);
  /// Closes the screen: its button, Enter, a click or pad A.
  void Continue();
  /// True from Show until Continue.
  bool isShowing() const { return _showing; }

  /// The goal lines: "m:ss  scorer (assist)", each in its team's colour; a line of its own when there were none.
  static std::string ScorerLines(const Gameplay_Driving& director);
  /// What the result does to the ladder: the step won (or the championship), or the step the player falls back to.
  static std::string LadderLine(bool win, const Tournament& ladder);
  /// Seconds of play as "m:ss".
  static std::string PlayClock(float seconds);

private:
  void FillTable(const Gameplay_Driving& director);

  bool _showing = false;
};

} // namespace Tovi
