#pragma once

#include "engine/core/Ref.h"

namespace vb {
class Entity;
} // namespace vb

/// Helpers that read as operations of an entity.
class EntityExtension {
public:
  /// Sets parent's layer and, with includeChildren, the layer of every entity below it (inactive ones too).
  static void SetLayer(vb::Entity& parent, int layer, bool includeChildren);
  /// Shows or hides the entity; does nothing when it is gone.
  static void SetShown(const vb::Ref<vb::Entity>& entity, bool shown);
};
