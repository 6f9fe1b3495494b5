#include "engine/ui/TransitionAnimator.h"

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace vb {
namespace {

constexpr float OFFSCREEN_MARGIN = 2; ///< pixels past the screen edge where a slid-out rectangle rests

/// Index into the off-screen offsets of a slide kind.
int EdgeOf(TransitionKind kind) {
  switch (kind) {
  case TransitionKind::SlideFromLeft:
    return 0;
  case TransitionKind::SlideFromRight:
    return 1;
  case TransitionKind::SlideFromTop:
    return 2;
  default:
    return 3;
  }
}

bool IsSlide(TransitionKind kind) { return kind != TransitionKind::Fade && kind != TransitionKind::Scale; }

} // namespace

TransitionAnimator& TransitionAnimator::For(Entity& entity) {
  if (TransitionAnimator* animator = entity.GetComponent<TransitionAnimator>()) return *animator;
  return entity.AddComponent<TransitionAnimator>();
}

void TransitionAnimator::TransitionIn(Entity& entity, std::function<void()> onComplete) {
  TransitionAnimator& animator = For(entity);
  entity.SetActive(true);
  animator.PlayIn(std::move(onComplete));
}

void TransitionAnimator::TransitionOut(Entity& entity, std::function<void()> onComplete) {
  TransitionAnimator& animator = For(entity);
  if (entity.activeInHierarchy()) {
    animator.PlayOut(std::move(onComplete));
    return;
  }
  animator.SnapHidden();
  if (onComplete) onComplete();
}

void TransitionAnimator::PlayIn(std::function<void()> onComplete) { Begin(_show, 0, 1, std::move(onComplete)); }

void TransitionAnimator::PlayOut(std::function<void()> onComplete) {
  // Carrying on from a half-shown state only makes sense in the same channel.
  const float from = _kind == _hide.kind ? std::min(_visibility, 1.0f) : 1.0f;
  Begin(_hide, from, 0, std::move(onComplete));
}

void TransitionAnimator::SnapHidden() {
  SwitchKind(_hide.kind);
  _playing = false;
  _onComplete = {};
  _visibility = 0;
  Group().SetBlocksRaycasts(false);
  Apply();
}

void TransitionAnimator::Begin(const TransitionAnimation& animation, float from, float to, std::function<void()> onComplete) {
  SwitchKind(animation.kind);
  _from = _visibility = from;
  _to = to;
  _elapsed = 0;
  _duration = std::max(animation.duration, 0.0f);
  _ease = animation.ease;
  _playing = true;
  _onComplete = std::move(onComplete);
  Group().SetBlocksRaycasts(to > 0);
  Apply();
}

void TransitionAnimator::SwitchKind(TransitionKind kind) {
  if (!_displaced) CaptureShownPose();
  if (kind == _kind) return;
  // The old channel goes back to the shown pose before the new one takes over.
  _visibility = 1;
  Apply();
  _kind = kind;
}

void TransitionAnimator::CaptureShownPose() {
  Transform& t = transform();
  _shown.scale = t.localScale();
  _shown.alpha = Group().alpha();
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  _shown.anchoredPosition = rect->anchoredPosition();
  Vec3 corners[4];
  rect->GetWorldCorners(corners);
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec3& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  const Vec3 worldOffsets[4] = {{-maxX - OFFSCREEN_MARGIN, 0, 0},
                                {width - minX + OFFSCREEN_MARGIN, 0, 0},
                                {0, height - minY + OFFSCREEN_MARGIN, 0},
                                {0, -maxY - OFFSCREEN_MARGIN, 0}};
  const Transform* parent = t.parent();
  for (int i = 0; i < 4; ++i) _offscreen[i] = Vec2(parent ? parent->InverseTransformVector(worldOffsets[i]) : worldOffsets[i]);
}

bool TransitionAnimator::Slides() const { return IsSlide(_kind) && GetComponent<RectTransform>() != nullptr; }

void TransitionAnimator::Apply() {
  if (_kind == TransitionKind::Fade) {
    Group().SetAlpha(_shown.alpha * _visibility);
  } else if (Slides()) {
    GetComponent<RectTransform>()->SetAnchoredPosition(_shown.anchoredPosition + _offscreen[EdgeOf(_kind)] * (1 - _visibility));
  } else {
    transform().SetLocalScale(_shown.scale * _visibility);
  }
  _displaced = _visibility != 1;
}

void TransitionAnimator::Update() {
  if (!_playing) return;
  _elapsed += _useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  const float t = _duration > 0 ? _elapsed / _duration : 1;
  _visibility = _from + (_to - _from) * Ease::Evaluate(_ease, t);
  Apply();
  if (t >= 1) Finish();
}

void TransitionAnimator::Finish() {
  _playing = false;
  _visibility = _to;
  Apply();
  std::function<void()> onComplete = std::exchange(_onComplete, {});
  if (onComplete) onComplete();
}

void TransitionAnimator::OnEnable() {
  if (_playing || !_displaced) return;
  _visibility = 1;
  Group().SetBlocksRaycasts(true);
  Apply();
}

void TransitionAnimator::OnDisable() {
  if (!_playing) return;
  _playing = false;
  _onComplete = {};
  _visibility = _to;
  Apply();
}

CanvasGroup& TransitionAnimator::Group() {
  if (CanvasGroup* group = GetComponent<CanvasGroup>()) return *group;
  return entity().AddComponent<CanvasGroup>();
}

} // namespace vb
