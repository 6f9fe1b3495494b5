#pragma once

namespace vb {
class Camera;
class CameraBrain;
class CameraTargetGroup;
class VirtualCamera;
} // namespace vb

/// The screen camera of the "Game" scene with its blending brain, the five virtual cameras (menu, two
/// car-select views, faceoff and play), the ball cam and the two target groups the faceoff and play cameras frame;
/// and the split screen's second view: a second screen camera and brain on their own channel, with a play camera
/// target group and ball cam of its own (the faceoff camera shows in both views).
namespace CameraRig {

/// The rig's pieces, for the match director's camera fields.
struct Parts {
  vb::Camera* mainCamera = nullptr;                    ///< the screen camera, tagged "MainCamera"
  vb::CameraBrain* brain = nullptr;                    ///< on the screen camera
  vb::VirtualCamera* gameplayCamera = nullptr;         ///< behind and above, frames the player's car and the ball
  vb::VirtualCamera* faceoffCamera = nullptr;          ///< behind and above the user team's end, frames all four cars
  vb::VirtualCamera* ballCamera = nullptr;             ///< behind the player's car, looking at the ball (the player's choice)
  vb::VirtualCamera* mainMenuCamera = nullptr;         ///< the menu view of the player's car on its spot
  vb::VirtualCamera* carSelectCamera = nullptr;        ///< close view of the car shown
  vb::VirtualCamera* carSelectCamera2 = nullptr;       ///< the other close view (browsing cuts between the two)
  vb::CameraTargetGroup* camTargetGroup = nullptr;     ///< what the gameplay camera frames
  vb::CameraTargetGroup* faceoffTargetGroup = nullptr; ///< what the faceoff camera frames
  vb::VirtualCamera* replayBroadcastCamera = nullptr;  ///< a goal's replay: high at the side (the replay places it)
  vb::VirtualCamera* replayBallCamera = nullptr;       ///< a goal's replay: behind the ball (the replay places it)
  vb::Camera* secondView = nullptr;                    ///< the split screen's second screen camera, with a brain (inactive)
  vb::VirtualCamera* secondGameplayCamera = nullptr;   ///< the second view's play camera (inactive)
  vb::VirtualCamera* secondBallCamera = nullptr;       ///< the second view's ball cam, on player two's car (inactive)
  vb::CameraTargetGroup* secondTargetGroup = nullptr;  ///< what the second view's play camera frames
};

/// Builds the rig in the active scene; the virtual cameras start inactive.
Parts Build();

} // namespace CameraRig
