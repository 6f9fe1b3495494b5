#include "content/frontend/FloatAway.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void FloatAway::OnEnable() {
  vb::RectTransform& rect = vb::RectTransform::On(entity());
  if (!_placed) {
    _start = rect.anchoredPosition();
    _placed = true;
  }
  _elapsed = 0;
  Apply(0);
}

void FloatAway::Update() {
  _elapsed += vb::Time::unscaledDeltaTime();
  const float t = std::min(1.0f, _elapsed / _seconds);
  Apply(t);
  if (t >= 1) entity().SetActive(false);
}

void FloatAway::Apply(float t) {
  vb::RectTransform& rect = vb::RectTransform::On(entity());
  // Eased rise; a quick pop in the first tenth; a fade over the last third.
  const float eased = 1 - (1 - t) * (1 - t);
  rect.SetAnchoredPosition({_start.x, _start.y + _rise * eased});
  const float pop = t < 0.1f ? 0.6f + 4.0f * t : 1.0f;
  transform().SetLocalScale({pop, pop, 1});
  vb::CanvasGroup* group = GetComponent<vb::CanvasGroup>();
  if (!group) group = &entity().AddComponent<vb::CanvasGroup>();
  group->SetAlpha(t < 0.66f ? 1.0f : std::max(0.0f, 1 - (t - 0.66f) / 0.34f));
  group->SetBlocksRaycasts(false);
}
