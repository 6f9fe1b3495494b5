#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace vb {
class Entity;
class Image;
} // namespace vb

namespace Tovi {

class Car;

/// The controls tutorial for a first-time player on the on-screen buttons: a looping demonstration
/// (turn right with the right button lit, turn left with the left one, both for a burst) over the
/// player's car, with a done button from the end of the first cycle. Active from Show until Hide.
class BigTutorial : public vb::Component {
public:
  vb::Color _pressedColor{0, 0, 1, 1}; ///< tint of a button image shown pressed
  vb::Ref<vb::Image> _leftBtn;         ///< left button image (may be absent)
  vb::Ref<vb::Image> _rightBtn;        ///< right button image (may be absent)
  vb::Ref<vb::Entity> _leftFinger;     ///< finger over the left button (may be absent)
  vb::Ref<vb::Entity> _rightFinger;    ///< finger over the right button (may be absent)
  vb::Ref<vb::Entity> _doneBtn;        ///< closes the tutorial (bound to Hide)
  vb::Ref<Car> _car;                   ///< the car demonstrated (set by Show)
  float _carRotateRate = 50;           ///< degrees per second of real time
  float _carRotatleAngle = 45;         ///< degrees either side of the heading the car was shown at

  /// Shows the overlay for this car and starts the demonstration.
  void Show(Car& car);
  /// Ends the demonstration: normal time scale, car rotation zeroed, burst effects stopped, overlay hidden.
  void Hide();
  /// Hides it as its done button does, once that button shows (Escape, an unattended run); true when it did.
  bool CloseIfDone();
  /// Shows the left button pressed (tint and finger) or not.
  void ShowLeftPress(bool pressed);
  /// Shows the right button pressed (tint and finger) or not.
  void ShowRightPress(bool pressed);

private:
  vb::Sequence DoTutorial();
  vb::Sequence TurnCar(float direction, float limit);
  void PlayBurst(bool play);

  float _shownHeading = 0; ///< the car's heading when shown (as it stands at its faceoff spot, facing up the pitch)
};

} // namespace Tovi
