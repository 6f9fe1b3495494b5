#pragma once

#include "engine/math/Vec2.h"

namespace Tovi {

/// Game-wide ranges that car levels are mapped into (held by the match director, filled by the content).
struct CarTuning {
  vb::Vec2 lateralFrictionRange{0.9f, 0.99f}; ///< range of the sideways velocity kept per physics step
  vb::Vec2 rotateForceRange{800, 2000};       ///< range of the steering angular acceleration
  vb::Vec2 accelRateRange{400, 1600};         ///< range of the drive acceleration
  vb::Vec2 maxSpeedRange{15, 30};             ///< range of the forward speed where the drive stops pushing
  vb::Vec2 burstAccelScaleRange{2, 5};        ///< burst acceleration as a multiple of the drive acceleration
  vb::Vec2 maxBurstSpeedScaleRange{2, 5};     ///< burst speed cap as a multiple of the top speed
  float _straightTimeForBurst = 0.38f;        ///< seconds of driving straight after which a burst starts
};

} // namespace Tovi
