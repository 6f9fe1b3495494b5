#include "engine/core/Random.h"

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

struct Xoshiro128 {
  uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x3C6EF372u};

  static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  uint32_t Next() {
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
  }

  void Seed(uint32_t seed) {
    // splitmix64 spreads one seed over the whole state, never all zero.
    uint64_t z = seed;
    for (uint32_t& word : s) {
      z += 0x9E3779B97F4A7C15ull;
      uint64_t x = z;
      x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
      x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
      word = static_cast<uint32_t>(x ^ (x >> 31));
    }
  }
};

Xoshiro128& Generator() {
  static Xoshiro128 generator;
  return generator;
}

} // namespace

void Random::InitState(uint32_t seed) { Generator().Seed(seed); }

uint32_t Random::NextUInt() { return Generator().Next(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>((NextUInt() * span) >> 32));
}

float Random::value() {
  // 24 bits give every float step of [0, 1] with both ends reachable.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  // min + (max - min) * t can round past max (or overflow to inf) at t = 1; std::lerp is exact at both ends
  // and does not overflow, and the clamp keeps every draw between them.
  return std::clamp(std::lerp(min, max, value()), std::min(min, max), std::max(min, max));
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1) return p;
  }
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1) return p;
  }
}

} // namespace vb
