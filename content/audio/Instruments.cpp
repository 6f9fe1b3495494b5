#include "content/audio/Instruments.h"

#include "content/audio/Dsp.h"
#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"
#include "content/audio/Wavetable.h"

#include <algorithm>
#include <cmath>

namespace {

// Cutoff sweeps recompute their filter this often (in samples).
constexpr size_t SWEEP_STEP = 32;

std::vector<float> Finish(std::vector<float> samples) {
  Dsp::FadeEdges(samples, 0.0005, 0.004);
  return samples;
}

double Decaying(double t, double tau) { return std::exp(-t / tau); }

/// Per-sample factor of an exponential fall with time constant `tau`.
double FallPerSample(double tau) { return std::exp(-1.0 / (tau * Dsp::RATE)); }

/// Filtered noise under exponential bursts `burstGap` apart, the last one falling with `tau`; what
/// snare, clap and hats are made of.
std::vector<float> NoiseHit(uint32_t seed, Filter filter, double seconds, double tau, double burstGap, int bursts) {
  constexpr double BURST_TAU = 0.004;
  Noise noise(seed);
  std::vector<float> out(Dsp::Samples(seconds));
  const size_t gap = Dsp::Samples(burstGap);
  const size_t lastBurst = gap * static_cast<size_t>(bursts - 1);
  const double burstFall = FallPerSample(BURST_TAU), tailFall = FallPerSample(tau);
  double level = 1;
  for (size_t i = 0; i < out.size(); ++i) {
    if (i <= lastBurst && i % gap == 0) level = 1;
    out[i] = filter.Process(noise.Next()) * static_cast<float>(level);
    level *= i < lastBurst ? burstFall : tailFall;
  }
  return out;
}

} // namespace

std::vector<float> Instruments::Kick() {
  std::vector<float> out(Dsp::Samples(0.42));
  Envelope level(0.001, 0.2, 0.0f, 0.39, 0.03);
  Noise noise(11);
  Filter click(Filter::Mode::LowPass, 3000);
  const double sweepFall = FallPerSample(0.03);
  const double clickFall = FallPerSample(0.003);
  double sweep = 1, clickLevel = 0.25, phase = 0;
  for (float& s : out) {
    phase += (46.0 + 120.0 * sweep) / Dsp::RATE;
    s = static_cast<float>(Dsp::Sine(phase) * level.Next() + clickLevel * click.Process(noise.Next()));
    sweep *= sweepFall;
    clickLevel *= clickFall;
  }
  Dsp::Saturate(out, 2.0f);
  return Finish(std::move(out));
}

std::vector<float> Instruments::Snare() {
  std::vector<float> out = NoiseHit(23, Filter(Filter::Mode::BandPass, 3500, 0.6), 0.3, 0.12, 1.0, 1);
  Oscillator tone(185);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / Dsp::RATE;
    out[i] = 1.6f * out[i] + 0.55f * tone.Sine() * static_cast<float>(Decaying(t, 0.05));
  }
  return Finish(std::move(out));
}

std::vector<float> Instruments::Clap() {
  return Finish(NoiseHit(37, Filter(Filter::Mode::BandPass, 1400, 1.2), 0.35, 0.1, 0.011, 3));
}

std::vector<float> Instruments::Hat(bool open) {
  return Finish(NoiseHit(open ? 41 : 43, Filter(Filter::Mode::HighPass, 7500), open ? 0.35 : 0.07, open ? 0.12 : 0.016, 1.0, 1));
}

std::vector<float> Instruments::Cymbal() {
  // Six detuned squares at inharmonic ratios give the metal; noise gives the wash.
  constexpr double METAL[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  std::vector<Oscillator> metal;
  for (double f : METAL) metal.emplace_back(f * 2.0);
  Noise noise(53);
  Filter high(Filter::Mode::HighPass, 6000);
  Envelope level(0.002, 0.45, 0.0f, 1.5, 0.1);
  std::vector<float> out(level.length());
  for (float& s : out) {
    float partials = 0;
    for (Oscillator& o : metal) partials += o.Pulse(0.5);
    s = high.Process(0.12f * partials + noise.Next()) * level.Next();
  }
  return Finish(std::move(out));
}

std::vector<float> Instruments::Bass(double note, double seconds) {
  const double f = Dsp::MidiToHz(note);
  Oscillator saw(f);
  Oscillator sub(f);
  Filter filter(Filter::Mode::LowPass, 2000, 1.1);
  Envelope level(0.004, 0.3, 0.8f, seconds, 0.03);
  std::vector<float> out(level.length());
  for (size_t i = 0; i < out.size(); ++i) {
    if (i % SWEEP_STEP == 0) filter.SetCutoff(180.0 + 2.0 * f + 1600.0 * Decaying(static_cast<double>(i) / Dsp::RATE, 0.09));
    out[i] = filter.Process(0.7f * saw.Saw() + 0.5f * sub.Sine()) * level.Next();
  }
  return Finish(std::move(out));
}

std::vector<float> Instruments::Pad(std::span<const int> notes, double seconds, double detuneCents) {
  // A saw's harmonics through a gentle low-pass at 2.2 kHz, built into one period per note and held.
  constexpr double CUTOFF = 2200, HIGHEST = 8000;
  std::vector<Wavetable> periods;
  std::vector<double> increments;
  for (int note : notes) {
    const double f = Dsp::MidiToHz(note + detuneCents / 100.0);
    std::vector<float> levels;
    for (double k = 1; k * f < HIGHEST; ++k) {
      const double ratio = k * f / CUTOFF;
      levels.push_back(static_cast<float>(0.6 / k / std::sqrt(1.0 + ratio * ratio * ratio * ratio)));
    }
    periods.emplace_back(levels);
    increments.push_back(f / Dsp::RATE);
  }
  std::vector<double> phases(notes.size(), detuneCents > 0 ? 0.5 : 0.0);
  Envelope level(0.08, 0.5, 0.75f, seconds, 0.3);
  std::vector<float> out(level.length());
  for (float& s : out) {
    float sum = 0;
    for (size_t n = 0; n < periods.size(); ++n) {
      sum += periods[n].At(phases[n]);
      phases[n] += increments[n];
      if (phases[n] >= 1.0) phases[n] -= 1.0;
    }
    s = sum * level.Next();
  }
  return Finish(std::move(out));
}

std::vector<float> Instruments::Pluck(double note) {
  Oscillator pulse(Dsp::MidiToHz(note));
  Filter filter(Filter::Mode::LowPass, 4000, 1.5);
  Envelope level(0.002, 0.12, 0.0f, 0.32, 0.03);
  std::vector<float> out(level.length());
  for (size_t i = 0; i < out.size(); ++i) {
    if (i % SWEEP_STEP == 0) filter.SetCutoff(500.0 + 4000.0 * Decaying(static_cast<double>(i) / Dsp::RATE, 0.08));
    out[i] = filter.Process(pulse.Pulse(0.35)) * level.Next();
  }
  return Finish(std::move(out));
}

std::vector<float> Instruments::Lead(double note, double seconds) {
  const double f = Dsp::MidiToHz(note);
  Oscillator saw(f);
  Oscillator square(f, 0.25);
  Oscillator vibrato(5.5);
  Filter filter(Filter::Mode::LowPass, 3200, 1.0);
  Envelope level(0.01, 0.4, 0.7f, seconds, 0.08);
  std::vector<float> out(level.length());
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / Dsp::RATE;
    // The vibrato fades in after the attack, up to an eighth of a semitone.
    const double depth = 0.0072 * std::min(1.0, std::max(0.0, (t - 0.12) / 0.2));
    const double wobble = 1.0 + depth * vibrato.Sine();
    saw.SetFrequency(f * wobble);
    square.SetFrequency(f * wobble);
    out[i] = filter.Process(0.6f * saw.Saw() + 0.4f * square.Pulse(0.5)) * level.Next();
  }
  return Finish(std::move(out));
}

std::vector<float> Instruments::Bell(double note, double seconds) {
  const double f = Dsp::MidiToHz(note);
  Oscillator modulator(4.0 * f);
  Envelope level(0.001, 0.45, 0.0f, seconds + 0.8, 0.05);
  std::vector<float> out(level.length());
  // High bells get a gentler modulation, so their sidebands stay under the Nyquist frequency.
  const double brightFall = FallPerSample(0.15);
  double bright = 2.2 * std::clamp(500.0 / f, 0.15, 1.0), phase = 0;
  for (float& s : out) {
    s = Dsp::Sine(phase + (0.3 + bright) / Dsp::TAU * modulator.Sine()) * level.Next();
    phase += f / Dsp::RATE;
    bright *= brightFall;
  }
  return Finish(std::move(out));
}
