#include "content/audio/Oscillator.h"

#include <cmath>

Oscillator::Oscillator(double frequency, double phase) : _phase(phase - std::floor(phase)) { SetFrequency(frequency); }
