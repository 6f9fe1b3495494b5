#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vb {
class VirtualCamera;
}

namespace Tovi {

/// The player's ball cam: while it is on and the match director shows its play camera, a chase camera
/// behind the player's car looking at the ball is shown over the play camera. The input device's
/// ball-cam button toggles it during a match; the choice is stored and kept across runs.
class BallCam : public vb::Component {
public:
  /// Preference key of the choice (1 on, 0 off).
  static constexpr const char* PREF = "BALLCAM";

  vb::Ref<vb::VirtualCamera> _camera; ///< the chase camera (content)

  /// True while the player has the ball cam on.
  static bool isOn();
  /// Turns the ball cam on or off and stores the choice.
  static void Toggle();
  /// True while the chase camera is the view: on, and the director's current camera is its play camera.
  bool isLive() const;
  /// The yaw (degrees) of the view the player sees in a match, as the rules work it out: the chase
  /// camera's while live, else the director's current camera's; 0 without either.
  float viewHeading() const;

protected:
  /// Toggles on the ball-cam button during a match, aims the chase camera and shows it while live.
  void Update() override;
};

} // namespace Tovi
