#include "engine/math/Mathf.h"

#include <cfloat>
#include <cmath>

namespace vb {

float Mathf::Clamp(float value, float min, float max) {
  if (value < min) {
    return min;
  }
  return value > max ? max : value;
}

int Mathf::Clamp(int value, int min, int max) {
  if (value < min) {
    return min;
  }
  return value > max ? max : value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
  if (a == b) {
    return 0.0f;
  }
  return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) {
    return target;
  }
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) {
    return target;
  }
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
  const float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // Closed-form approximation of a critically damped spring (a Taylor expansion of exp(-omega * dt)).
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float limitedTarget = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  const float output = limitedTarget + (change + temp) * decay;
  if ((target - current > 0.0f) == (output > target)) {
    velocity = 0.0f;
    return target;
  }
  return output;
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0f);
}

float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float Mathf::Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

float Mathf::Round(float f) {
  // Exact for floats: f - floor(f) loses no bits, so a half is recognised exactly.
  const float floor = std::floor(f);
  const float fraction = f - floor;
  if (fraction != 0.5f) {
    return fraction < 0.5f ? floor : floor + 1.0f;
  }
  return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

int Mathf::RoundToInt(float f) { return static_cast<int>(Round(f)); }

int Mathf::FloorToInt(float f) { return static_cast<int>(std::floor(f)); }

int Mathf::CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

} // namespace vb
