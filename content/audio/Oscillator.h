#pragma once

#include "content/audio/Dsp.h"

/// A phase in [0, 1) advanced by frequency / rate each sample. Saw and pulse are smoothed at their
/// jumps (polyBLEP), so high notes do not alias into harsh whistles. Inline: it runs once per sample.
class Oscillator {
public:
  /// An oscillator at `frequency` Hz starting at `phase` (in cycles).
  explicit Oscillator(double frequency, double phase = 0);
  /// Changes the frequency from the next sample on.
  void SetFrequency(double frequency) { _increment = frequency / Dsp::RATE; }

  /// Sine wave, then one step on.
  float Sine() {
    const float value = Dsp::Sine(_phase);
    Step();
    return value;
  }
  /// Falling-edge saw from -1 to 1, then one step on.
  float Saw() {
    const double value = 2.0 * _phase - 1.0 - Blep(_phase, _increment);
    Step();
    return static_cast<float>(value);
  }
  /// Pulse wave with `duty` (0 to 1) of each period high, centred on zero, then one step on.
  float Pulse(double duty) {
    double value = (_phase < duty ? 1.0 : -1.0) + 1.0 - 2.0 * duty;
    value += Blep(_phase, _increment);
    double falling = _phase + 1.0 - duty;
    if (falling >= 1.0) falling -= 1.0;
    value -= Blep(falling, _increment);
    Step();
    return static_cast<float>(value);
  }

private:
  void Step() {
    _phase += _increment;
    if (_phase >= 1.0) _phase -= 1.0;
  }
  /// The polynomial correction of a unit step near the discontinuity at phase 0.
  static double Blep(double t, double dt) {
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }

  double _phase;
  double _increment = 0;
};
