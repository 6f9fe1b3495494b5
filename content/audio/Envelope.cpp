#include "content/audio/Envelope.h"

#include "content/audio/Dsp.h"

#include <algorithm>
#include <cmath>

Envelope::Envelope(double attack, double decay, float sustain, double gate, double release)
    : _attackSamples(std::max<size_t>(1, Dsp::Samples(attack))),
      _gateSamples(Dsp::Samples(gate)),
      _releaseSamples(std::max<size_t>(1, Dsp::Samples(release))),
      _sustain(sustain),
      _fall(std::exp(-1.0 / (std::max(decay, 1e-4) * Dsp::RATE))) {}
