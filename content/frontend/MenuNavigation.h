#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace vb {
class Entity;
}

/// Keyboard and pad rules shared by the screens: only the topmost screen shown can be operated (the ones
/// beneath it stop taking the focus and the pointer), and Escape or pad B goes back from it.
class MenuNavigation : public vb::Component {
public:
  /// One screen, topmost first in `_layers`.
  struct Layer {
    std::string name;
    vb::Entity* root = nullptr;         ///< the screen's root (it gets a canvas group); owned by the scene
    std::function<bool()> shown;        ///< whether the screen is up
    std::function<void()> back;         ///< what Escape does on it (empty: nothing)
  };
  std::vector<Layer> _layers;

  /// The topmost screen shown, or null.
  const Layer* Topmost() const;

protected:
  void Update() override;
};
