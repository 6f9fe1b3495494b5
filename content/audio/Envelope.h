#pragma once

#include <cstddef>

/// Attack-decay-sustain-release level over a gate of fixed length, one value per sample: a linear
/// attack, an exponential fall towards the sustain level while the gate is open, then a release that
/// eases to exactly 0.
class Envelope {
public:
  /// Times in seconds; `decay` is the time constant of the fall, `gate` how long the note is held.
  Envelope(double attack, double decay, float sustain, double gate, double release);
  /// The level at the next sample (0 once the release is over).
  float Next() {
    const size_t i = _index++;
    if (i < _gateSamples) {
      if (i < _attackSamples) {
        _level = static_cast<float>(i + 1) / static_cast<float>(_attackSamples);
      } else {
        _above *= _fall;
        _level = _sustain + (1.0f - _sustain) * static_cast<float>(_above);
      }
      _releaseFrom = _level;
      return _level;
    }
    const size_t into = i - _gateSamples;
    if (into >= _releaseSamples) return 0.0f;
    const float rest = 1.0f - static_cast<float>(into) / static_cast<float>(_releaseSamples);
    return _releaseFrom * rest * rest;
  }
  /// Samples from the start to the end of the release.
  size_t length() const { return _gateSamples + _releaseSamples; }

private:
  size_t _attackSamples;
  size_t _gateSamples;
  size_t _releaseSamples;
  float _sustain;
  double _fall;
  double _above = 1; ///< how far above the sustain level the fall still is (1 to 0)
  float _level = 0;
  float _releaseFrom = 0;
  size_t _index = 0;
};
