#include "content/match/MatchBuilder.h"

#include "content/audio/GameSounds.h"
#include "content/cars/CarEffects.h"
#include "content/cars/CarFactory.h"
#include "content/frontend/MenuBuilder.h"
#include "content/match/ArenaBuilder.h"
#include "content/match/BallBuilder.h"
#include "content/match/CameraRig.h"
#include "content/match/MatchHud.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityTemplate.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/CameraTargetGroup.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/cars/Car.h"
#include "game/frontend/UI.h"
#include "game/match/Ball.h"
#include "game/match/BallCam.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/InstantReplay.h"
#include "game/match/MatchPresenter.h"
#include "game/match/Message.h"
#include "game/match/NameOverlay.h"
#include "game/match/ScoreBox.h"
#include "game/match/SplitScreen.h"

#include <string>

namespace MatchBuilder {
namespace {

constexpr int CRASH_EFFECTS = 4;
const vb::Color ARROW_COLOR{1.0f, 0.93f, 0.25f, 1};
const vb::Color SECOND_PLAYER_COLOR{0.25f, 0.95f, 1.0f, 1};

vb::Transform& SpotAt(vb::Transform& parent, const std::string& name, float x, float z, float yaw) {
  vb::Entity& spot = vb::Entity::Create(name, &parent);
  spot.transform().SetPosition({x, 0, z});
  spot.transform().SetEulerAngles({0, yaw, 0});
  return spot.transform();
}

/// The four faceoff spots: the user team faces +z from its half, the CPU team mirrors it.
void BuildSpots(Tovi::Gameplay_Driving& director) {
  vb::Entity& holder = vb::Entity::Create("Faceoff Spots");
  for (int i = 0; i < 2; ++i) {
    const Spot s = USER_SPOTS[i];
    director._userFaceoffPositions.emplace_back(SpotAt(holder.transform(), "User Spot " + std::to_string(i), s.x, s.z, 0));
    director._cpuFaceoffPositions.emplace_back(SpotAt(holder.transform(), "Cpu Spot " + std::to_string(i), -s.x, -s.z, 180));
  }
}

/// The arrow under the player's car: a flat chevron ahead of the car, turned by the car towards where it steers.
vb::Entity& BuildArrow(vb::Transform* parent, const vb::Color& color) {
  vb::Entity& root = vb::Entity::Create("User Arrow", parent);
  vb::Entity& shape = vb::Entity::Create("Arrow Shape", &root.transform());
  shape.transform().SetLocalPosition({0, 0.06f, 3.4f});
  shape.AddComponent<vb::MeshRenderer>(vb::MeshBuilder::Arrow(1.6f, 1.4f, 0.05f),
                                       vb::Material::Create(vb::ShaderKind::Unlit, color));
  return root;
}

void WireHud(Tovi::Gameplay_Driving& director, const MatchHud::Parts& hud, Tovi::UI& ui) {
  ui._scoreboardObj = hud.scoreboard;
  director._userScoreText = hud.userScore;
  director._cpuScoreText = hud.cpuScore;
  director._clockText = hud.clock;
  director._msg = hud.msg;
  director._quickMsg = hud.quickMsg;
  director._userScoreBox = hud.userScoreBox;
  director._cpuScoreBox = hud.cpuScoreBox;
  for (NameOverlay* tag : hud.nameTags) director._nameOverlays.emplace_back(tag);
  for (NameOverlay* tag : hud.secondViewNameTags) director._secondViewNameOverlays.emplace_back(tag);
  director._touchStickObj = hud.touchStick;
  for (vb::Entity* button : hud.touchButtons) director._touchButtonObjs.emplace_back(button);
  for (vb::Entity* page : hud.firstHints) director._firstTutorialObjs.emplace_back(page);
  for (vb::Entity* page : hud.secondHints) director._secondTutorialObjs.emplace_back(page);
  director._joystickTutorial = hud.joystickHint;
}

void WireCameras(Tovi::Gameplay_Driving& director, const CameraRig::Parts& rig) {
  director._mainCamBrain = rig.brain;
  director._secondViewBrain = rig.secondView->GetComponent<vb::CameraBrain>();
  director._gameplayCamera = rig.gameplayCamera;
  director._faceoffCamera = rig.faceoffCamera;
  director._mainMenuCamera = rig.mainMenuCamera;
  director._carSelectCamera = rig.carSelectCamera;
  director._carSelectCamera2 = rig.carSelectCamera2;
  director._camTargetGroup = rig.camTargetGroup;
  director._faceoffTargetGroup = rig.faceoffTargetGroup;
  // Not on the chase camera itself, which is switched off while it is not the view.
  Tovi::BallCam& ballCam = vb::Entity::Create("Ball Cam").AddComponent<Tovi::BallCam>();
  ballCam._camera = rig.ballCamera;
  director._ballCam = ballCam;
  Tovi::BallCam& secondBallCam = vb::Entity::Create("Second Ball Cam").AddComponent<Tovi::BallCam>();
  secondBallCam._camera = rig.secondBallCamera;
  secondBallCam._player = 1;
  Tovi::SplitScreen& split = director.entity().AddComponent<Tovi::SplitScreen>();
  split._director = director;
  split._secondView = rig.secondView;
  split._secondPlayCamera = rig.secondGameplayCamera;
  split._secondTargets = rig.secondTargetGroup;
}

} // namespace

Tovi::Gameplay_Driving& Build(const Inputs& inputs) {
  vb::Entity& entity = vb::Entity::Create("Gameplay");
  Tovi::Gameplay_Driving& director = entity.AddComponent<Tovi::Gameplay_Driving>();
  Tovi::UI& ui = inputs.frontEnd.ui;

  director._availableCars = inputs.cars;
  if (!inputs.cars.empty()) director._userCar = inputs.cars.front();
  director._cars.emplace_back(director._userCar);
  director._carTuning = CarFactory::Tuning();
  director._ball = BallBuilder::Build();
  director._cpuNet = inputs.arena.cpuNet;
  director._userNet = inputs.arena.userNet;
  BuildSpots(director);
  WireCameras(director, inputs.cameras);
  const MatchHud::Parts hud = MatchHud::Build(inputs.frontEnd.gameplayHud, inputs.cameras.mainCamera, inputs.cameras.secondView);
  WireHud(director, hud, ui);
  if (hud.scoreboard) director.GetComponent<Tovi::SplitScreen>()->_scoreboard = hud.scoreboard->GetComponent<vb::RectTransform>();
  MatchHud::BuildControlSwitch(inputs.frontEnd.mainMenu, ui);
  director._userArrowTemplate =
      vb::EntityTemplate([](vb::Transform* parent) -> vb::Entity& { return BuildArrow(parent, ARROW_COLOR); });
  director._secondPlayerArrowTemplate =
      vb::EntityTemplate([](vb::Transform* parent) -> vb::Entity& { return BuildArrow(parent, SECOND_PLAYER_COLOR); });
  director._playerColors = {ARROW_COLOR, SECOND_PLAYER_COLOR};
  director._crashFx = CarFactory::BuildCrashEffects(CRASH_EFFECTS);
  director._timerSfx = inputs.sounds.countdownBeep;
  director._goalHornSfx = inputs.sounds.goalHorn;
  director._cpuGoalSfx = inputs.sounds.opponentGoal;
  Tovi::MatchPresenter& presenter = entity.AddComponent<Tovi::MatchPresenter>();
  presenter._goalBlastTemplate = CarEffects::GoalBlastTemplate();
  presenter._crowdRoarSfx = inputs.sounds.crowdRoar;
  Tovi::InstantReplay& replay = entity.AddComponent<Tovi::InstantReplay>();
  replay._broadcastCamera = inputs.cameras.replayBroadcastCamera;
  replay._ballCamera = inputs.cameras.replayBallCamera;
  replay._mark = hud.replayMark;
  if (vb::Label* ready = ui._lastResultText.get()) director._lastResultText = *ready;
  return director;
}

} // namespace MatchBuilder
