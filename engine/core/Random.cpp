#include "engine/core/Random.h"

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

RandomStream& Generator() {
  static RandomStream generator;
  return generator;
}

} // namespace

void RandomStream::Seed(uint32_t seed) {
  // splitmix64 spreads one seed over the whole state, never all zero.
  uint64_t z = seed;
  for (uint32_t& word : _s) {
    z += 0x9E3779B97F4A7C15ull;
    uint64_t x = z;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    word = static_cast<uint32_t>(x ^ (x >> 31));
  }
}

uint32_t RandomStream::NextUInt() {
  const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
  const uint32_t t = _s[1] << 9;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 11);
  return result;
}

int RandomStream::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>((NextUInt() * span) >> 32));
}

float RandomStream::value() {
  // 24 bits give every float step of [0, 1] with both ends reachable.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomStream::Range(float min, float max) {
  // min + (max - min) * t can round past max (or overflow to inf) at t = 1; std::lerp is exact at both ends
  // and does not overflow, and the clamp keeps every draw between them.
  return std::clamp(std::lerp(min, max, value()), std::min(min, max), std::max(min, max));
}

void Random::InitState(uint32_t seed) { Generator().Seed(seed); }

uint32_t Random::NextUInt() { return Generator().NextUInt(); }

int Random::Range(int min, int max) { return Generator().Range(min, max); }

float Random::Range(float min, float max) { return Generator().Range(min, max); }

float Random::value() { return Generator().value(); }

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
