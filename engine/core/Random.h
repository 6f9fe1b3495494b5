#pragma once

#include <cstdint>

namespace vb {

struct Vec2;
struct Vec3;

/// A seedable generator of its own (xoshiro128**), the same sequence on every compiler. The game's sequence is
/// `Random`'s; a part whose draws must never move that sequence (presentation) keeps one of these.
class RandomStream {
public:
  /// A stream from the fixed unseeded state.
  RandomStream() = default;
  /// A stream seeded with `seed`.
  explicit RandomStream(uint32_t seed) { Seed(seed); }
  /// Restarts the sequence from a seed.
  void Seed(uint32_t seed);
  /// Uniform integer in [min, max); min itself when max <= min.
  int Range(int min, int max);
  /// Uniform float in [min, max], both ends included and nothing outside them (the ends may come in either order).
  float Range(float min, float max);
  /// Uniform float in [0, 1], both ends included.
  float value();
  /// Next raw 32-bit draw.
  uint32_t NextUInt();

private:
  uint32_t _s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x3C6EF372u};
};

/// The game's one seedable random generator, the same sequence on every compiler.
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
