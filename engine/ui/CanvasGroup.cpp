#include "engine/ui/CanvasGroup.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace vb {

void CanvasGroup::SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }

CanvasGroup::Effect CanvasGroup::EffectOn(const Entity& entity) {
  Effect effect;
  for (const Transform* t = &entity.transform(); t; t = t->parent()) {
    const CanvasGroup* group = t->entity().GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    effect.alpha *= group->_alpha;
    effect.interactable = effect.interactable && group->_interactable;
    effect.blocksRaycasts = effect.blocksRaycasts && group->_blocksRaycasts;
    if (group->_ignoreParentGroups) break;
  }
  return effect;
}

} // namespace vb
