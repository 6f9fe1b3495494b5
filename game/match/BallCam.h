#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vb {
class VirtualCamera;
}

namespace Tovi {

/// A player's ball cam: while it is on and the match director shows its play camera, a chase camera
/// behind the player's car looking at the ball is shown over the play camera. The ball-cam button of the
/// player's own input device toggles it during a match; each player's choice is stored and kept across
/// runs. Player two's shows only in their own view of a split screen: the shared view is player one's.
class BallCam : public vb::Component {
public:
  /// Preference key of player one's choice (1 on, 0 off).
  static constexpr const char* PREF = "BALLCAM";
  /// Preference key of player two's choice.
  static constexpr const char* SECOND_PREF = "BALLCAM_2";

  vb::Ref<vb::VirtualCamera> _camera; ///< the chase camera (content)
  int _player = 0;                    ///< whose ball cam: 0 player one, 1 player two

  /// True while a player (0 or 1) has the ball cam on.
  static bool isOn(int player = 0);
  /// Turns a player's ball cam on or off and stores the choice.
  static void Toggle(int player = 0);
  /// True while the chase camera is the view: on, the director's current camera is its play camera, and
  /// for player two the window shows their own view.
  bool isLive() const;
  /// The yaw (degrees) of the view the player sees in a match, as the rules work it out: the chase
  /// camera's while live, else the director's current camera's; 0 without either.
  float viewHeading() const;

protected:
  /// Toggles on the ball-cam button during a match, aims the chase camera and shows it while live.
  void Update() override;
};

} // namespace Tovi
