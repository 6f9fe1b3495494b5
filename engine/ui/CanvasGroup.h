#pragma once

#include "engine/core/Component.h"

namespace vb {

/// Settings for a whole interface subtree: an alpha that multiplies every graphic below, and switches that keep
/// the subtree from taking the pointer or from being operated. Groups nest: alphas multiply, switches combine.
class CanvasGroup final : public Component {
public:
  /// Opacity multiplier of the subtree, 0..1.
  float alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  /// False: the controls below cannot be operated (they show as disabled).
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  /// False: the pointer passes through the graphics below as if they were not there.
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  /// True: groups above this one are not taken into account.
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

  /// What the enabled groups on an entity and its ancestors add up to.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  /// The combined effect of the groups on this entity and above it.
  static Effect EffectOn(const Entity& entity);

private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

} // namespace vb
