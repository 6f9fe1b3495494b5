#pragma once

/// Resonant state-variable filter (the trapezoidal form, stable while its cutoff moves).
class Filter {
public:
  /// Which output the filter gives.
  enum class Mode { LowPass, BandPass, HighPass };

  /// A filter of `mode` at `cutoff` Hz with quality `q` (0.7 is flat; higher rings).
  Filter(Mode mode, double cutoff, double q = 0.707);
  /// Moves the cutoff (kept below the Nyquist frequency); costs a tangent, so sweeps call it every few samples.
  void SetCutoff(double cutoff);

  /// Filters one sample.
  float Process(float input) {
    const double v3 = input - _ic2;
    const double v1 = _a1 * _ic1 + _a2 * v3;
    const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2 * v1 - _ic1;
    _ic2 = 2 * v2 - _ic2;
    switch (_mode) {
    case Mode::LowPass:
      return static_cast<float>(v2);
    case Mode::BandPass:
      return static_cast<float>(v1);
    case Mode::HighPass:
      break;
    }
    return static_cast<float>(input - _k * v1 - v2);
  }

private:
  Mode _mode;
  double _k;
  double _a1 = 0, _a2 = 0, _a3 = 0;
  double _ic1 = 0, _ic2 = 0;
};
