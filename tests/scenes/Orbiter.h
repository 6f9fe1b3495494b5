#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace vb {

/// Drives its entity round a horizontal circle at a steady speed (gives trails a path to lay).
class Orbiter : public Component {
public:
  Vec3 centre;                 ///< of the circle
  float radius = 3;            ///< of the circle
  float degreesPerSecond = 90; ///< positive turns from +z towards +x

protected:
  void Update() override;

private:
  float _angle = 0;
};

} // namespace vb
