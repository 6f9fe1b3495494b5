#include "content/audio/Wavetable.h"

#include "content/audio/Dsp.h"

static_assert(Dsp::SINE_STEPS % Wavetable::SIZE == 0, "the period's samples fall on the sine table's steps");

Wavetable::Wavetable(std::span<const float> levels) {
  constexpr size_t STRIDE = Dsp::SINE_STEPS / SIZE;
  for (size_t k = 0; k < levels.size(); ++k)
    for (size_t i = 0; i < SIZE; ++i) _values[i] += levels[k] * Dsp::SineOfStep(STRIDE * (k + 1) * i);
  _values[SIZE] = _values[0];
}
