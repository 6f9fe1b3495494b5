#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vb {
class Entity;
class Transform;
} // namespace vb

/// The stage of the reward screen, away from the arena: its camera (which sees only the interface layer)
/// is on while the screen is, and the prize turns slowly on its stand.
class PrizeStage : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  vb::Ref<vb::Entity> _camera;               ///< the stage camera's entity
  vb::Ref<vb::Transform> _turntable;         ///< turned about world up
  float _degreesPerSecond = 35;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
