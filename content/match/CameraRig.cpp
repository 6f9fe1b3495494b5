#include "content/match/CameraRig.h"

#include "content/match/ArenaBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/CameraTargetGroup.h"
#include "engine/rig/VirtualCamera.h"

#include <string>

namespace CameraRig {
namespace {

/// How one virtual camera frames what it is aimed at.
struct Framing {
  vb::Vec3 followOffset;  ///< where it stands from its target (for a group, the closest approach)
  vb::Vec3 framingOffset; ///< shifts the point put in the middle of the view
  float fieldOfView;
  float damping;         ///< seconds to close most of a gap; 0 follows rigidly
  float maxDistance = 0; ///< farthest it backs off from a group (0: no limit)
  vb::VirtualCamera::OffsetSpace space = vb::VirtualCamera::OffsetSpace::World; ///< how the follow offset is read
};

// Play: behind the player's end and above, tilted 40 degrees down, backing off to keep the player's car
// and the ball in view, but never so far that a car stands less than about 50 px tall at 720p (a car seen
// from the side is 2.2 units tall in this view). A narrow field of view keeps the ball round at the edges;
// a little damping keeps the picture calm over bumps.
constexpr Framing GAMEPLAY{{0, 16.7f, -19.9f}, {0, 0, 0}, 40, 0.3f, 42};
// Faceoff: behind and above the user team's end, looking along +z, so the kick-off view and the
// controls agree; it frames all four cars and the ball.
constexpr Framing FACEOFF{{0, 22, -20}, {0, 0, 0}, 42, 0.35f};
// Ball cam: behind the player's car on the line from the ball, looking at the ball.
constexpr Framing BALL{{0, 4.5f, -10}, {0, 0, 0}, 50, 0.18f, 0, vb::VirtualCamera::OffsetSpace::BehindFollow};
// Menu: in front of the player's car on its spot (it faces its own goal there), the car off-centre
// so the menu has room beside it.
constexpr Framing MAIN_MENU{{-6.5f, 3.6f, -10.5f}, {2.6f, 1.0f, 0}, 42, 0};
// Car select (and the menu, which shows the car on show through the first of them): close
// three-quarter front views of a car waiting in the paddock (they face +x there), from either side;
// browsing cuts between the two. The car sits a little above the middle of the view and a little
// right of it, clear of the stat card on the left (farther back, the view runs off the paddock floor).
constexpr Framing CAR_SELECT{{7.5f, 2.6f, -4}, {0, 0.2f, -0.9f}, 40, 0};
constexpr Framing CAR_SELECT_2{{7.5f, 2.6f, 4}, {0, 0.2f, -0.9f}, 40, 0};
// A goal's replay: the replay itself moves these two, a broadcast view and a low one behind the ball.
constexpr Framing REPLAY_BROADCAST{{}, {}, 30, 0};
constexpr Framing REPLAY_BALL{{}, {}, 55, 0};
// Over every other camera while the replay shows one.
constexpr int REPLAY_PRIORITY = 100;
vb::VirtualCamera& Virtual(const std::string& name, const Framing& framing, vb::Transform* target = nullptr) {
  vb::Entity& entity = vb::Entity::Create(name);
  vb::VirtualCamera& camera = entity.AddComponent<vb::VirtualCamera>();
  camera.followOffset = framing.followOffset;
  camera.framingOffset = framing.framingOffset;
  camera.fieldOfView = framing.fieldOfView;
  camera.damping = framing.damping;
  camera.maxDistance = framing.maxDistance;
  camera.offsetSpace = framing.space;
  camera.follow = target;
  camera.lookAt = target;
  entity.SetActive(false);
  return camera;
}

// The play views stand over the pitch, never behind a net: at most over a goal line, climbing there.
void KeepOverThePitch(vb::VirtualCamera& camera) {
  constexpr float HEIGHT = 120;
  camera.standArea = vb::Bounds({0, HEIGHT * 0.5f, 0}, {ArenaBuilder::HALF_WIDTH * 4, HEIGHT, ArenaBuilder::HALF_LENGTH * 2});
}

vb::CameraTargetGroup& Group(const std::string& name) { return vb::Entity::Create(name).AddComponent<vb::CameraTargetGroup>(); }

/// A screen camera seeing what the play views see, with a blending brain on `channel`.
vb::Camera& ScreenCamera(vb::Entity& entity, uint32_t channel) {
  vb::Camera& camera = entity.AddComponent<vb::Camera>();
  camera.fieldOfView = MAIN_MENU.fieldOfView;
  camera.farClipPlane = 1200; // the sky dome stands 480 away
  camera.backgroundColor = {0.55f, 0.75f, 0.98f, 1};
  entity.AddComponent<vb::CameraBrain>().channel = channel;
  return camera;
}

/// The split screen's second view: drawn after the first, on its own channel; it hears nothing (one listener
/// stays with the first view).
void BuildSecondView(Parts& parts) {
  constexpr uint32_t SECOND_CHANNEL = 2;
  vb::Entity& screen = vb::Entity::Create("Second View Camera");
  parts.secondView = &ScreenCamera(screen, SECOND_CHANNEL);
  parts.secondView->depth = parts.mainCamera->depth + 1;
  screen.SetActive(false);
  parts.secondTargetGroup = &Group("Second Gameplay Targets");
  parts.secondGameplayCamera = &Virtual("Second Gameplay Camera", GAMEPLAY, &parts.secondTargetGroup->transform());
  parts.secondGameplayCamera->channels = SECOND_CHANNEL;
  // Always on while split: the faceoff view, while the director shows it, outranks it in the second view too.
  parts.secondGameplayCamera->priority = parts.faceoffCamera->priority - 1;
  parts.secondBallCamera = &Virtual("Second Ball Camera", BALL);
  parts.secondBallCamera->channels = SECOND_CHANNEL;
  parts.secondBallCamera->priority = parts.secondGameplayCamera->priority + 1; // over the second play camera while on
  for (vb::VirtualCamera* play : {parts.secondGameplayCamera, parts.secondBallCamera}) KeepOverThePitch(*play);
  parts.faceoffCamera->channels |= SECOND_CHANNEL;
}

} // namespace

Parts Build() {
  Parts parts;
  vb::Entity& screen = vb::Entity::Create("Main Camera");
  screen.SetTag("MainCamera");
  // Until the director picks a camera the screen shows the pitch from the menu side.
  screen.transform().SetPosition({-10, 9, -52});
  screen.transform().LookAt(vb::Vec3(4, 0, -30));
  parts.mainCamera = &ScreenCamera(screen, 1);
  parts.brain = screen.GetComponent<vb::CameraBrain>();
  screen.AddComponent<vb::AudioListener>();

  parts.camTargetGroup = &Group("Gameplay Targets");
  parts.faceoffTargetGroup = &Group("Faceoff Targets");
  parts.gameplayCamera = &Virtual("Gameplay Camera", GAMEPLAY, &parts.camTargetGroup->transform());
  parts.faceoffCamera = &Virtual("Faceoff Camera", FACEOFF, &parts.faceoffTargetGroup->transform());
  parts.ballCamera = &Virtual("Ball Camera", BALL);
  parts.ballCamera->priority = parts.gameplayCamera->priority + 1; // shown over the play camera while on
  for (vb::VirtualCamera* play : {parts.gameplayCamera, parts.faceoffCamera, parts.ballCamera}) KeepOverThePitch(*play);
  parts.mainMenuCamera = &Virtual("Main Menu Camera", MAIN_MENU);
  parts.carSelectCamera = &Virtual("Car Select Camera", CAR_SELECT);
  parts.carSelectCamera2 = &Virtual("Car Select Camera 2", CAR_SELECT_2);
  parts.replayBroadcastCamera = &Virtual("Replay Broadcast Camera", REPLAY_BROADCAST);
  parts.replayBallCamera = &Virtual("Replay Ball Camera", REPLAY_BALL);
  for (vb::VirtualCamera* replay : {parts.replayBroadcastCamera, parts.replayBallCamera}) {
    replay->priority = REPLAY_PRIORITY;
    replay->channels = ~0u; // a split screen shows it in both views
  }
  BuildSecondView(parts);
  return parts;
}

} // namespace CameraRig
