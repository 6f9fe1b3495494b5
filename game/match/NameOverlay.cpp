#include "game/match/NameOverlay.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TransitionAnimator.h"

vb::Label* NameOverlay::text() {
  if (!_text) _text = entity().GetComponentInChildren<vb::Label>(true);
  return _text.get();
}

vb::RectTransform* NameOverlay::rt() {
  if (!_rt) _rt = entity().GetComponent<vb::RectTransform>();
  return _rt.get();
}

void NameOverlay::Init(vb::Transform& target, const std::string& name, const vb::Color& color) {
  entity().SetActive(true);
  _target = target;
  if (vb::Label* label = text()) {
    label->SetText(name);
    label->SetColor(color);
  }
}

void NameOverlay::Start() {
  rt();
  text();
  _fader = GetComponent<vb::TransitionAnimator>();
}

void NameOverlay::LateUpdate() {
  vb::Transform* target = _target.get();
  vb::Camera* cam = _cam.get();
  vb::RectTransform* rect = rt();
  // A tag faded out cannot be seen, so it need not follow until it shows again.
  const vb::TransitionAnimator* fader = _fader.get();
  if (!target || !cam || !rect || (fader && fader->isHidden())) return;
  const vb::Vec3 screen = cam->WorldToScreenPoint(target->position() + cam->transform().up() * _yOffset);
  rect->SetPosition({screen.x, screen.y, 0});
}
