#pragma once

#include <cstdint>

/// White noise from its own seeded generator (xorshift32), so sounds come out the same every start and
/// making them never moves the game's random sequence.
class Noise {
public:
  /// A generator started from `seed` (0 is replaced by a fixed non-zero seed).
  explicit Noise(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
  /// Next value, uniform in [0, 1).
  float Unit() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state >> 8) * (1.0f / 16777216.0f);
  }
  /// Next sample, uniform in [-1, 1).
  float Next() { return 2.0f * Unit() - 1.0f; }

private:
  uint32_t _state;
};
