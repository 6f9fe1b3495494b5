#include "engine/rig/CameraBrain.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/rig/VirtualCamera.h"

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

bool OutranksOrTies(const VirtualCamera& a, const VirtualCamera& b) {
  if (a.priority != b.priority) return a.priority > b.priority;
  return a.activationOrder() > b.activationOrder();
}

} // namespace

VirtualCamera* CameraBrain::PickLive() {
  World::Current().FindAll(_candidates);
  VirtualCamera* live = nullptr;
  for (VirtualCamera* candidate : _candidates)
    if ((candidate->channels & channel) != 0 && (!live || OutranksOrTies(*candidate, *live))) live = candidate;
  return live;
}

float CameraBrain::aspect() const {
  if (const Camera* camera = GetComponent<Camera>()) return camera->aspect();
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

CameraState CameraBrain::shown() const {
  const Camera* camera = GetComponent<Camera>();
  return {transform().position(), transform().rotation(), camera ? camera->fieldOfView : 60.0f};
}

void CameraBrain::Show(const CameraState& state) {
  transform().SetPositionAndRotation(state.position, state.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = state.fieldOfView;
  _hasShown = true;
}

void CameraBrain::LateUpdate() {
  const float viewAspect = aspect();
  VirtualCamera* live = PickLive();
  if (live != _active.get()) SwitchTo(live, viewAspect);
  if (!live) return;
  live->Track(viewAspect, Time::deltaTime());
  Show(Blend(live->state()));
  if (_shakeLeft <= 0) return;
  _shakeLeft = std::max(0.0f, _shakeLeft - Time::deltaTime());
  transform().SetPosition(transform().position() + shakeOffset());
}

void CameraBrain::Shake(float amplitude, float seconds) {
  if (seconds <= 0 || amplitude <= 0) return;
  if (_shakeLeft > 0 && _shakeAmplitude * (_shakeLeft / _shakeLength) > amplitude) return;
  _shakeAmplitude = amplitude;
  _shakeLength = _shakeLeft = seconds;
}

Vec3 CameraBrain::shakeOffset() const {
  if (_shakeLeft <= 0) return Vec3::zero();
  // Three unrelated wobbles, fading linearly: smooth enough to read as a jolt, not a flicker.
  const float t = _shakeLength - _shakeLeft;
  const float size = _shakeAmplitude * (_shakeLeft / _shakeLength);
  return Vec3{std::sin(t * 53.0f), std::sin(t * 41.0f + 1.3f), std::sin(t * 37.0f + 2.1f) * 0.5f} * size;
}

void CameraBrain::SwitchTo(VirtualCamera* live, float viewAspect) {
  _active = live;
  _blending = live && _hasShown && defaultBlendTime > 0;
  if (!live) return;
  live->Place(viewAspect);
  _blendFrom = shown();
  _blendDuration = defaultBlendTime;
  _blendElapsed = 0;
}

CameraState CameraBrain::Blend(const CameraState& target) {
  if (!_blending) return target;
  // The switch frame shows the old view; each later frame moves on by its game time.
  const float progress = std::min(_blendElapsed / _blendDuration, 1.0f);
  _blendElapsed += Time::deltaTime();
  _blending = progress < 1;
  return CameraState::Lerp(_blendFrom, target, Mathf::SmoothStep(0, 1, progress));
}

} // namespace vb
