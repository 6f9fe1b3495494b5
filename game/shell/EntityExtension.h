#pragma once

namespace vb {
class Entity;
} // namespace vb

/// Helpers that read as operations of an entity.
class EntityExtension {
public:
  /// Sets parent's layer and, with includeChildren, the layer of every entity below it (inactive ones too).
  static void SetLayer(vb::Entity& parent, int layer, bool includeChildren);
};
