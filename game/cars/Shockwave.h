#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vb {
class Transform;
}

/// A ring that widens flat outwards over its lifetime and then removes its entity.
class Shockwave : public vb::Component {
public:
  float _scaleForOne = 1;   ///< multiplier of the end radius, matching the ring model's size
  vb::Ref<vb::Transform> t; ///< own transform, cached at creation

  /// Starts the ring growing from startRadius towards endRadius over lifetime seconds.
  void Init(float endRadius, float lifetime, float startRadius);

protected:
  void Awake() override;

private:
  vb::Sequence DoShockwave(float endRadius, float lifetime, float startRadius);
};
