#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Ease.h"

#include <functional>

namespace vb {

class CanvasGroup;
class Entity;

/// How an entity shows or hides. Fades work on interface graphics (through a canvas group on the entity); slides
/// move an interface rectangle from (or to) just past the named screen edge, and scale an entity without one.
enum class TransitionKind { Fade, Scale, SlideFromLeft, SlideFromRight, SlideFromTop, SlideFromBottom };

/// One show or hide animation.
struct TransitionAnimation {
  TransitionKind kind = TransitionKind::Fade;
  float duration = 0.25f; ///< seconds (0: at the next frame)
  EaseType ease = EaseType::OutQuad;
};

/// The screen-transition animator: plays an entity's configured show and hide animations. A hide leaves the
/// entity active but invisible (faded out, scaled to nothing or off screen) and lets the pointer through it; a
/// show first snaps the entity to its hidden state, then animates it in. The completion callback runs once, at
/// the end; a newer transition on the same entity replaces a running one and drops its callback, and so does
/// deactivating the entity (which leaves it at the replaced transition's end state). An entity hidden by a
/// transition shows again when it is reactivated.
class TransitionAnimator final : public Component {
public:
  /// The show and hide animations of this entity.
  const TransitionAnimation& show() const { return _show; }
  void SetShow(const TransitionAnimation& animation) { _show = animation; }
  const TransitionAnimation& hide() const { return _hide; }
  void SetHide(const TransitionAnimation& animation) { _hide = animation; }
  /// True (the default): animations run on real time, so they also play while the game is paused.
  bool useUnscaledTime() const { return _useUnscaledTime; }
  void SetUseUnscaledTime(bool unscaled) { _useUnscaledTime = unscaled; }

  /// Activates the entity and plays its show animation (an entity without an animator gets a default one: a fade).
  static void TransitionIn(Entity& entity, std::function<void()> onComplete = {});
  /// Plays the entity's hide animation; an entity that is not active in the hierarchy is hidden at once and the
  /// callback runs straight away.
  static void TransitionOut(Entity& entity, std::function<void()> onComplete = {});

  /// Plays the show animation from the hidden state.
  void PlayIn(std::function<void()> onComplete = {});
  /// Plays the hide animation from the current state.
  void PlayOut(std::function<void()> onComplete = {});
  /// Hides at once, without animation or callback.
  void SnapHidden();
  /// True while a show or hide runs.
  bool isPlaying() const { return _playing; }
  /// 1 when fully shown, 0 when hidden (eased, so it may overshoot in between).
  float visibility() const { return _visibility; }
  /// Hidden and not animating.
  bool isHidden() const { return !_playing && _visibility <= 0; }

protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

private:
  /// The values of the shown pose.
  struct Pose {
    Vec3 scale = Vec3::one();
    Vec2 anchoredPosition;
    float alpha = 1;
  };
  static TransitionAnimator& For(Entity& entity);
  void Begin(const TransitionAnimation& animation, float from, float to, std::function<void()> onComplete);
  void SwitchKind(TransitionKind kind);
  void CaptureShownPose();
  /// Puts the current kind's channel at the current visibility (1: the shown pose).
  void Apply();
  void Finish();
  CanvasGroup& Group();
  bool Slides() const;

  TransitionAnimation _show;
  TransitionAnimation _hide;
  bool _useUnscaledTime = true;

  TransitionKind _kind = TransitionKind::Fade; ///< the kind whose channel is in use
  float _visibility = 1;
  float _from = 1;
  float _to = 1;
  float _elapsed = 0;
  float _duration = 0;
  EaseType _ease = EaseType::Linear;
  bool _playing = false;
  bool _displaced = false; ///< the current kind's channel is away from the shown pose
  Pose _shown;
  Vec2 _offscreen[4]; ///< anchored-position offsets that put the rectangle past the left, right, top, bottom edge
  std::function<void()> _onComplete;
};

} // namespace vb
