#include "content/match/CameraRig.h"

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
  vb::Vec3 followOffset;  ///< where it stands from its target (world axes; for a group, the closest approach)
  vb::Vec3 framingOffset; ///< shifts the point put in the middle of the view
  float fieldOfView;
  float damping; ///< seconds to close most of a gap; 0 follows rigidly
};

// Play: behind the player's end and above, tilted about 40 degrees down, backing off to keep the
// player's car and the ball in view; a little damping keeps the picture calm over bumps.
constexpr Framing GAMEPLAY{{0, 14.5f, -17.5f}, {0, 0, 0}, 55, 0.22f};
// Faceoff: high on the left of the user team's half, so all four cars and the ball show.
constexpr Framing FACEOFF{{-16, 24, -18}, {0, 0, 0}, 50, 0.35f};
// Menu: in front of the player's car on its spot (it faces its own goal there), the car off-centre
// so the menu has room beside it.
constexpr Framing MAIN_MENU{{-6.5f, 3.6f, -10.5f}, {2.6f, 1.0f, 0}, 42, 0};
// Car select (and the menu, which shows the car on show through the first of them): close
// three-quarter front views of a car waiting in the paddock (they face +x there), from either side;
// browsing cuts between the two. The car sits a little above the middle of the view and a little
// right of it, clear of the stat card on the left (farther back, the view runs off the paddock floor).
constexpr Framing CAR_SELECT{{7.5f, 2.6f, -4}, {0, 0.2f, -0.9f}, 40, 0};
constexpr Framing CAR_SELECT_2{{7.5f, 2.6f, 4}, {0, 0.2f, -0.9f}, 40, 0};

vb::VirtualCamera& Virtual(const std::string& name, const Framing& framing, vb::Transform* target = nullptr) {
  vb::Entity& entity = vb::Entity::Create(name);
  vb::VirtualCamera& camera = entity.AddComponent<vb::VirtualCamera>();
  camera.followOffset = framing.followOffset;
  camera.framingOffset = framing.framingOffset;
  camera.fieldOfView = framing.fieldOfView;
  camera.damping = framing.damping;
  camera.follow = target;
  camera.lookAt = target;
  entity.SetActive(false);
  return camera;
}

vb::CameraTargetGroup& Group(const std::string& name) { return vb::Entity::Create(name).AddComponent<vb::CameraTargetGroup>(); }

} // namespace

Parts Build() {
  Parts parts;
  vb::Entity& screen = vb::Entity::Create("Main Camera");
  screen.SetTag("MainCamera");
  // Until the director picks a camera the screen shows the pitch from the menu side.
  screen.transform().SetPosition({-10, 9, -52});
  screen.transform().LookAt(vb::Vec3(4, 0, -30));
  parts.mainCamera = &screen.AddComponent<vb::Camera>();
  parts.mainCamera->fieldOfView = MAIN_MENU.fieldOfView;
  parts.mainCamera->farClipPlane = 1200; // the sky dome stands 480 away
  parts.mainCamera->backgroundColor = {0.55f, 0.75f, 0.98f, 1};
  parts.brain = &screen.AddComponent<vb::CameraBrain>();
  screen.AddComponent<vb::AudioListener>();

  parts.camTargetGroup = &Group("Gameplay Targets");
  parts.faceoffTargetGroup = &Group("Faceoff Targets");
  parts.gameplayCamera = &Virtual("Gameplay Camera", GAMEPLAY, &parts.camTargetGroup->transform());
  parts.faceoffCamera = &Virtual("Faceoff Camera", FACEOFF, &parts.faceoffTargetGroup->transform());
  parts.mainMenuCamera = &Virtual("Main Menu Camera", MAIN_MENU);
  parts.carSelectCamera = &Virtual("Car Select Camera", CAR_SELECT);
  parts.carSelectCamera2 = &Virtual("Car Select Camera 2", CAR_SELECT_2);
  return parts;
}

} // namespace CameraRig
