#include "game/match/NameOverlay.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TransitionAnimator.h"

#include <algorithm>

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
  const vb::Rect view = cam->pixelRect();
  // A tag belongs to its camera's view: with two views on the screen, it never shows in the other one.
  const bool inView = cam->isActiveAndEnabled() && screen.z > 0 && view.Contains({screen.x, screen.y});
  rect->SetPosition({screen.x, screen.y, 0});
  // Nothing clips the interface to a view, so a name at the view's edge slides back inside it.
  if (inView) {
    const vb::Vec2 inside = ShiftInside(TextRect(), view);
    if (inside.x != 0 || inside.y != 0) rect->SetPosition({screen.x + inside.x, screen.y + inside.y, 0});
  }
  vb::CanvasGroup* look = _look.get();
  if (!look) return;
  look->SetAlpha(
      !inView || CoversAShownHint() ? 0 : DistanceAlpha(vb::Vec3::Distance(cam->transform().position(), target->position())));
}

vb::Vec2 NameOverlay::ShiftInside(const vb::Rect& area, const vb::Rect& view) {
  const auto along = [](float low, float high, float viewLow, float viewHigh) {
    if (high - low >= viewHigh - viewLow) return (viewLow + viewHigh - low - high) * 0.5f; // wider than the view: centred
    if (low < viewLow) return viewLow - low;
    return high > viewHigh ? viewHigh - high : 0.0f;
  };
  return {along(area.x, area.xMax(), view.x, view.xMax()), along(area.y, area.yMax(), view.y, view.yMax())};
}

// The tag's text, not its whole rectangle (wide enough for the longest name), in screen pixels.
vb::Rect NameOverlay::TextRect() const {
  vb::Label* label = _text.get();
  vb::RectTransform* rect = _rt.get();
  if (!rect) return {};
  vb::Vec3 corners[4];
  rect->GetWorldCorners(corners);
  if (!label) return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  const float scale = rect->rect().width > 0 ? (corners[2].x - corners[0].x) / rect->rect().width : 1;
  const float width = label->preferredWidth() * scale, height = label->preferredHeight() * scale;
  return {(corners[0].x + corners[2].x - width) * 0.5f, corners[0].y, width, height};
}

float NameOverlay::DistanceAlpha(float distance) const {
  const float t = std::clamp((distance - _nearDistance) / std::max(_farDistance - _nearDistance, 1e-3f), 0.0f, 1.0f);
  return 1 + (_farAlpha - 1) * t;
}

// The tag's text is what may cover a hint.
bool NameOverlay::CoversAShownHint() const {
  if (!_text || !_rt || _keepClearOf.empty()) return false;
  const vb::Rect text = TextRect();
  vb::Vec3 corners[4];
  for (const vb::Ref<vb::RectTransform>& hint : _keepClearOf) {
    const vb::RectTransform* shown = hint.get();
    if (!shown || !shown->entity().activeInHierarchy() || vb::CanvasGroup::EffectOn(shown->entity()).alpha <= 0.01f) continue;
    shown->GetWorldCorners(corners);
    const vb::Rect area{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    if (text.Overlaps(area)) return true;
  }
  return false;
}
