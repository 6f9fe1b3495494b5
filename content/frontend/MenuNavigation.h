#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace vb {
class CanvasGroup;
class Entity;
} // namespace vb

/// Keyboard and pad rules shared by the screens: only the topmost screen shown can be operated (the ones
/// beneath it stop taking the focus and the pointer), and Escape or pad B goes back from it.
class MenuNavigation : public vb::Component {
public:
  /// One screen, topmost first in `_layers`.
  struct Layer {
    std::string name;
    vb::Entity* root = nullptr;  ///< the screen's root (it gets a canvas group); owned by the scene
    std::function<bool()> shown; ///< whether the screen is up
    std::function<void()> back;  ///< what Escape does on it (empty: nothing)
  };
  std::vector<Layer> _layers;

  /// The topmost screen shown, or null.
  const Layer* Topmost() const;

protected:
  void Update() override;

private:
  void Apply(const Layer* top);
  const Layer* _appliedTop = nullptr;
  std::vector<vb::Ref<vb::CanvasGroup>> _groups; ///< each layer's group, in `_layers` order
};
