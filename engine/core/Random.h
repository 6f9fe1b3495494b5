#pragma once

#include <cstdint>

namespace vb {

struct Vec2;
struct Vec3;

/// The game's one seedable random generator (xoshiro128**), the same sequence on every compiler.
class Random {
public:
  /// Restarts the sequence from a seed.
  static void InitState(uint32_t seed);
  /// Uniform integer in [min, max); min itself when max <= min.
  static int Range(int min, int max);
  /// Uniform float in [min, max], both ends included and nothing outside them (the ends may come in either order).
  static float Range(float min, float max);
  /// Uniform float in [0, 1], both ends included.
  static float value();
  /// A point inside the unit circle.
  static Vec2 insideUnitCircle();
  /// A point inside the unit sphere.
  static Vec3 insideUnitSphere();
  /// Next raw 32-bit draw.
  static uint32_t NextUInt();
};

} // namespace vb
