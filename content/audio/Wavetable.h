#pragma once

#include <array>
#include <span>

/// One period of a waveform built from harmonics, played back at any pitch by interpolated lookup:
/// the cheap way to hold steady tones such as pads.
class Wavetable {
public:
  /// Samples in the period.
  static constexpr size_t SIZE = 2048;

  /// A period whose harmonic k (from 1) has the level `levels[k - 1]`.
  explicit Wavetable(std::span<const float> levels);

  /// The waveform at `phase`, in cycles from 0 to 1.
  float At(double phase) const {
    const double position = phase * SIZE;
    const auto index = static_cast<size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return _values[index] + fraction * (_values[index + 1] - _values[index]);
  }

private:
  std::array<float, SIZE + 1> _values{};
};
