#pragma once

#include "engine/core/Component.h"

namespace vb {
class Entity;
} // namespace vb

/// Scene helpers shared by the screens: layers of whole entity trees and the screen-transition shortcut.
class ToviTools : public vb::Component {
public:
  /// Sets the layer of obj and then, recursively, of each child (active or not), every parent before its children.
  static void SetAllChildLayers(vb::Entity& obj, int layer);
  /// Plays obj's configured hide transition, without a completion callback.
  static void TransitionOut(vb::Entity& obj);
};
