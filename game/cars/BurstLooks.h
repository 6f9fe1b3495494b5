#pragma once

namespace Tovi {

/// How a burst shows and sounds at the car's forward speed: the trail behind it and the roar under it
/// grow from a short, faint and low start to a long, bright, high one at the burst's top speed.
struct BurstLooks {
  float strength = 0;   ///< 0 from a standing start to 1 at the top speed and above
  float trailWidth = 0; ///< metres across a trail at the nozzle
  float trailAlpha = 0; ///< opacity of a fresh trail point
  float trailSecs = 0;  ///< how long a trail point lasts
  float volume = 0;     ///< of the roar, before the effects volume
  float pitch = 1;      ///< of the roar

  /// The looks at `speed` m/s forward for a car whose burst tops out at `topSpeed`; reversing counts as standing.
  static BurstLooks At(float speed, float topSpeed);
};

} // namespace Tovi
