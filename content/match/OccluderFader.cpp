/*
 * Fades whatever hides play, by sweeping thick lines from the camera positions to the cars and the
 * ball and easing opacities by one shared step. LateUpdate rebuilds the lines and the step first,
 * because Blocks and Faded only read them. It then eases its own screens and hands itself to the
 * dressings found in the world, which call Faded for their pieces. Outside a running match there
 * are no lines, so nothing blocks and faded screens ease back to opaque.
 */
#include "content/match/OccluderFader.h"

#include "content/match/StadiumDressing.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"

bool OccluderFader::Blocks(const vb::Bounds& worldBounds) const {
  for (const vb::Vec3& eye : _eyes)
    for (const vb::Vec3& target : _targets)
      if (worldBounds.IntersectsSweep(eye, target, _sightRadius)) return true;
  return false;
}

float OccluderFader::Faded(float opacity, const std::vector<vb::Bounds>& parts, const vb::Matrix4x4& localToWorld) const {
  bool blocks = false;
  for (const vb::Bounds& part : parts) blocks = blocks || Blocks(part.TransformedBy(localToWorld));
  return vb::Mathf::MoveTowards(opacity, blocks ? _hiddenOpacity : 1.0f, _step);
}

void OccluderFader::AimLines() {
  // Emptied before the early return below, so lines left from an ended match can't keep screens
  // hidden.
  _targets.clear();
  _eyes.clear();
  // Looked up, not asked of the game, which would make one where a test shows the arena alone.
  if (!_director) _director = vb::World::Current().FindFirst<Tovi::Gameplay_Driving>();
  const Tovi::Gameplay_Driving* director = _director.get();
  const vb::Camera* main = vb::Camera::main();
  if (!director || !main || !director->isMatchRunning()) return;
  _eyes.push_back(main->transform().position());
  // A split screen's second view sees from a screen camera of its own, which a brain moves.
  vb::World::Current().FindAll(_cameras);
  for (const vb::Camera* camera : _cameras)
    if (camera != main && camera->GetComponent<vb::CameraBrain>()) _eyes.push_back(camera->transform().position());
  for (const vb::Ref<Tovi::Car>& car : {director->_userCar, director->_secondPlayerCar})
    if (car) _targets.push_back(car->transform().drawnPosition());
  if (director->_ball) _targets.push_back(director->_ball->transform().drawnPosition());
}

void OccluderFader::LateUpdate() {
  AimLines();
  // A whole fade covers 1 - _hiddenOpacity: with the defaults a frame of 0.02 s moves 0.8 * 0.02 /
  // 0.2 = 0.08, ten frames from opaque to hidden. The floor of 0.001 avoids a division by zero
  // when _fadeSeconds is 0.
  _step = (1.0f - _hiddenOpacity) * vb::Time::deltaTime() / std::max(_fadeSeconds, 0.001f);
  for (Screen& screen : _screens) {
    vb::MeshRenderer* renderer = screen.renderer.get();
    if (!renderer || !renderer->mesh) continue;
    if (screen.parts.empty()) screen.parts.push_back(renderer->mesh->bounds());
    renderer->opacity = Faded(renderer->opacity, screen.parts, renderer->transform().localToWorldMatrix());
  }
  vb::World::Current().FindAll(_dressings);
  for (StadiumDressing* dressing : _dressings) dressing->FadeScreens(*this);
}
