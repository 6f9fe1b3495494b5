#include "content/audio/Filter.h"

#include "content/audio/Dsp.h"

#include <algorithm>
#include <cmath>

Filter::Filter(Mode mode, double cutoff, double q) : _mode(mode), _k(1.0 / q) { SetCutoff(cutoff); }

void Filter::SetCutoff(double cutoff) {
  const double limited = std::clamp(cutoff, 10.0, 0.45 * Dsp::RATE);
  const double g = std::tan(Dsp::TAU / 2 * limited / Dsp::RATE);
  _a1 = 1.0 / (1.0 + g * (g + _k));
  _a2 = g * _a1;
  _a3 = g * _a2;
}
