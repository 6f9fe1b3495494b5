#include "content/audio/Dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Padé form of tanh, exact enough below |x| = 3 and monotonic; beyond it the curve is flat.
float SoftTanh(float x) {
  const float limited = std::clamp(x, -3.0f, 3.0f);
  const float square = limited * limited;
  return limited * (27.0f + square) / (27.0f + 9.0f * square);
}

} // namespace

std::array<float, Dsp::SINE_STEPS + 1> Dsp::MakeSineTable() {
  std::array<float, SINE_STEPS + 1> table{};
  for (size_t i = 0; i <= SINE_STEPS; ++i) table[i] = static_cast<float>(std::sin(TAU * static_cast<double>(i) / SINE_STEPS));
  return table;
}

double Dsp::MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

float Dsp::DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

float Dsp::GainToDb(float gain) { return gain > 1e-10f ? 20.0f * std::log10(gain) : -200.0f; }

size_t Dsp::Samples(double seconds) { return static_cast<size_t>(std::lround(std::max(0.0, seconds) * RATE)); }

float Dsp::Peak(std::span<const float> samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

float Dsp::Rms(std::span<const float> samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Dsp::Normalise(std::span<float> samples, float peakDb) {
  const float peak = Peak(samples);
  if (peak <= 0) return;
  const float gain = DbToGain(peakDb) / peak;
  for (float& s : samples) s *= gain;
}

void Dsp::FadeEdges(std::span<float> samples, double fadeInSeconds, double fadeOutSeconds) {
  const size_t in = std::min(Samples(fadeInSeconds), samples.size());
  const size_t out = std::min(Samples(fadeOutSeconds), samples.size());
  for (size_t i = 0; i < in; ++i)
    samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / in));
  for (size_t i = 0; i < out; ++i)
    samples[samples.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / out));
}

void Dsp::Saturate(std::span<float> samples, float drive) {
  const float norm = 1.0f / SoftTanh(drive);
  for (float& s : samples) s = SoftTanh(s * drive) * norm;
}

vb::AudioClipPtr Dsp::MonoClip(const std::string& name, std::vector<float> samples, float peakDb) {
  FadeEdges(samples, 0.0005, 0.01);
  Normalise(samples, peakDb);
  return vb::AudioClip::FromSamples(name, samples, 1, RATE);
}

vb::AudioClipPtr Dsp::LoopClip(const std::string& name, std::vector<float> samples, float peakDb) {
  Normalise(samples, peakDb);
  return vb::AudioClip::FromSamples(name, samples, 1, RATE);
}
