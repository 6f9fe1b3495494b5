#include "game/shell/EntityExtension.h"

#include "engine/core/Entity.h"

void EntityExtension::SetLayer(vb::Entity& parent, int layer, bool includeChildren) {
  if (!includeChildren) {
    parent.SetLayer(layer);
    return;
  }
  for (vb::Entity* entity : parent.Subtree()) {
    entity->SetLayer(layer);
  }
}

void EntityExtension::SetShown(const vb::Ref<vb::Entity>& entity, bool shown) {
  if (entity) entity->SetActive(shown);
}
