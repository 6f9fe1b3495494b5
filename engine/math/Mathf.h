#pragma once

#include <limits>

namespace vb {

/// Scalar helpers shared by the whole engine: clamping, interpolation, angles and rounding.
struct Mathf {
  /// The ratio of a circle's circumference to its diameter.
  static constexpr float PI = 3.14159265358979323846f;
  /// Multiply degrees by this to get radians.
  static constexpr float Deg2Rad = PI / 180.0f;
  /// Multiply radians by this to get degrees.
  static constexpr float Rad2Deg = 180.0f / PI;
  /// Positive infinity.
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  /// Value limited to [min, max].
  static float Clamp(float value, float min, float max);
  /// Value limited to [min, max].
  static int Clamp(int value, int min, int max);
  /// Value limited to [0, 1].
  static float Clamp01(float value);
  /// a + (b - a) * t with t clamped to [0, 1].
  static float Lerp(float a, float b, float t);
  /// a + (b - a) * t for any t.
  static float LerpUnclamped(float a, float b, float t);
  /// Where value lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float value);
  /// Current moved towards target by at most maxDelta, never past it.
  static float MoveTowards(float current, float target, float maxDelta);
  /// Like MoveTowards for degrees, taking the short way round.
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  /// Shortest signed difference target - current in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  /// Lerp for degrees along the short way round; t is clamped.
  static float LerpAngle(float a, float b, float t);
  /// Critically damped spring from current towards target; updates velocity, never overshoots the target.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
  /// Hermite ease between from and to with t clamped to [0, 1].
  static float SmoothStep(float from, float to, float t);
  /// True when a and b differ by less than a small relative tolerance.
  static bool Approximately(float a, float b);
  /// t wrapped into [0, length).
  static float Repeat(float t, float length);
  /// t bounced back and forth between 0 and length.
  static float PingPong(float t, float length);
  /// +1 for f >= 0 (also -0), else -1.
  static float Sign(float f);
  /// f rounded to the nearest whole number, halves to even.
  static float Round(float f);
  /// f rounded to the nearest integer, halves to even.
  static int RoundToInt(float f);
  /// Largest integer not above f.
  static int FloorToInt(float f);
  /// Smallest integer not below f.
  static int CeilToInt(float f);
  /// The smaller of a and b.
  static float Min(float a, float b) { return a < b ? a : b; }
  /// The smaller of a and b.
  static int Min(int a, int b) { return a < b ? a : b; }
  /// The larger of a and b.
  static float Max(float a, float b) { return a > b ? a : b; }
  /// The larger of a and b.
  static int Max(int a, int b) { return a > b ? a : b; }
};

} // namespace vb
