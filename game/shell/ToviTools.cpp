#include "game/shell/ToviTools.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/TransitionAnimator.h"

void ToviTools::SetAllChildLayers(vb::Entity& obj, int layer) {
  obj.SetLayer(layer);
  const vb::Transform& transform = obj.transform();
  for (int i = 0; i < transform.childCount(); ++i) {
    SetAllChildLayers(transform.GetChild(i)->entity(), layer);
  }
}

void ToviTools::TransitionOut(vb::Entity& obj) { vb::TransitionAnimator::TransitionOut(obj); }
