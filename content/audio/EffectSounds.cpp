#include "content/audio/EffectSounds.h"

#include "content/audio/Dsp.h"
#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double PI = std::numbers::pi;
constexpr float PEAK = EffectSounds::SFX_PEAK_DB;

double Seconds(size_t sample) { return static_cast<double>(sample) / Dsp::RATE; }
double Fall(double tau) { return std::exp(-1.0 / (tau * Dsp::RATE)); }

/// A random level that wanders smoothly: a new target every `hold` seconds, eased towards.
class Wander {
public:
  Wander(uint32_t seed, double hold, double ease) : _noise(seed), _hold(Dsp::Samples(hold)), _ease(1.0 - Fall(ease)) {}
  float Next() {
    if (_count++ % _hold == 0) _target = _noise.Next();
    _value += static_cast<float>(_ease) * (_target - _value);
    return _value;
  }

private:
  Noise _noise;
  size_t _hold;
  double _ease;
  size_t _count = 0;
  float _target = 0;
  float _value = 0;
};

/// Bell-like chime of a few sine partials, each higher one fading sooner, added at `at` seconds.
void AddChime(std::vector<float>& out, double note, double at, double decay, float gain) {
  constexpr std::array<double, 4> RATIOS = {1.0, 2.0, 3.0, 4.16};
  constexpr std::array<float, 4> LEVELS = {1.0f, 0.35f, 0.14f, 0.07f};
  const double f = Dsp::MidiToHz(note);
  const size_t start = Dsp::Samples(at);
  const size_t length = std::min(out.size() - std::min(out.size(), start), Dsp::Samples(decay * 6));
  for (size_t k = 0; k < RATIOS.size(); ++k) {
    if (f * RATIOS[k] > 0.45 * Dsp::RATE) break;
    Oscillator partial(f * RATIOS[k]);
    const double fall = Fall(decay / (1.0 + 0.8 * static_cast<double>(k)));
    double level = LEVELS[k] * gain;
    for (size_t i = 0; i < length; ++i) {
      const double attack = std::min(1.0, Seconds(i) / 0.002);
      out[start + i] += static_cast<float>(partial.Sine() * level * attack);
      level *= fall;
    }
  }
}

/// Sine whose pitch falls from `from` to `to` Hz with time constant `glide`, fading with `decay`; a thump or pop.
void AddDrop(std::vector<float>& out, double at, double from, double to, double glide, double decay, float gain) {
  const size_t start = Dsp::Samples(at);
  const double glideFall = Fall(glide), levelFall = Fall(decay);
  double sweep = 1, level = gain, phase = 0;
  for (size_t i = start; i < out.size(); ++i) {
    out[i] += static_cast<float>(Dsp::Sine(phase) * level * std::min(1.0, Seconds(i - start) / 0.001));
    phase += (to + (from - to) * sweep) / Dsp::RATE;
    sweep *= glideFall;
    level *= levelFall;
  }
}

/// Noise through a band-pass whose centre glides through `points` (Hz, evenly spaced in time) on a log scale,
/// under a swell that peaks at `peakAt` (0 to 1) of the length.
std::vector<float> BandSweep(uint32_t seed, double seconds, std::vector<double> points, double q, double peakAt) {
  Noise noise(seed);
  Filter band(Filter::Mode::BandPass, points.front(), q);
  Filter body(Filter::Mode::LowPass, 700);
  std::vector<float> out(Dsp::Samples(seconds));
  const double segments = static_cast<double>(points.size() - 1);
  for (size_t i = 0; i < out.size(); ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(out.size());
    if (i % 32 == 0) {
      const double x = u * segments;
      const size_t k = std::min(points.size() - 2, static_cast<size_t>(x));
      band.SetCutoff(points[k] * std::pow(points[k + 1] / points[k], x - static_cast<double>(k)));
    }
    const double rise = u < peakAt ? u / peakAt : (1.0 - u) / (1.0 - peakAt);
    const double lift = Dsp::Sine(rise / 4);
    const double swell = lift * lift;
    const float white = noise.Next();
    out[i] = static_cast<float>(swell) * (band.Process(white) + 0.25f * body.Process(white));
  }
  return out;
}

/// Two detuned saws with a brassy filter opening at the start of the note, added at `at` seconds.
void AddBrass(std::vector<float>& out, double note, double at, double seconds, float gain) {
  const double f = Dsp::MidiToHz(note);
  Oscillator a(f * 0.997), b(f * 1.003, 0.3), vibrato(5.2);
  Filter filter(Filter::Mode::LowPass, 400, 1.2);
  Envelope level(0.025, 0.3, 0.8f, seconds, 0.12);
  const size_t start = Dsp::Samples(at);
  for (size_t i = 0; i < level.length() && start + i < out.size(); ++i) {
    const double t = Seconds(i);
    if (i % 32 == 0) filter.SetCutoff(700 + 2600 * std::min(1.0, t / 0.05) * (0.55 + 0.45 * std::exp(-t / 0.15)));
    const double wobble = 1.0 + 0.004 * std::min(1.0, std::max(0.0, t - 0.25) / 0.2) * vibrato.Sine();
    a.SetFrequency(f * 0.997 * wobble);
    b.SetFrequency(f * 1.003 * wobble);
    out[start + i] += filter.Process(0.5f * (a.Saw() + b.Saw())) * level.Next() * gain;
  }
}

/// A soft pulse-wave note for game-like arpeggios, added at `at` seconds.
void AddPulse(std::vector<float>& out, double note, double at, double seconds, float gain) {
  Oscillator pulse(Dsp::MidiToHz(note));
  Filter filter(Filter::Mode::LowPass, 4500, 0.8);
  Envelope level(0.003, 0.12, 0.5f, seconds, 0.08);
  const size_t start = Dsp::Samples(at);
  for (size_t i = 0; i < level.length() && start + i < out.size(); ++i)
    out[start + i] += filter.Process(pulse.Pulse(0.25)) * level.Next() * gain;
}

/// Runs a filter over a loop twice and keeps the second lap, so its state at the end meets its start.
template <class Process>
void FilterLoop(std::vector<float>& loop, Process&& process) {
  for (float s : loop) process(s);
  for (float& s : loop) s = process(s);
}

/// Shifts the samples so they average zero.
void RemoveOffset(std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += s;
  const auto offset = static_cast<float>(sum / static_cast<double>(samples.size()));
  for (float& s : samples) s -= offset;
}

} // namespace

vb::AudioClipPtr EffectSounds::Crash(const std::string& name, int variant) {
  std::vector<float> out(Dsp::Samples(0.75));
  AddDrop(out, 0, 150, 55 + 10.0 * variant, 0.025, 0.12, 0.6f);
  Noise noise(100 + static_cast<uint32_t>(variant));
  Wander crumple(200 + static_cast<uint32_t>(variant), 0.009, 0.002);
  Filter crunch(Filter::Mode::BandPass, 900 * (1 + 0.4 * variant), 0.9);
  double level = 1.6;
  const double fall = Fall(0.09 + 0.02 * variant);
  for (float& s : out) {
    s += static_cast<float>(level) * crunch.Process(noise.Next()) * (0.45f + 0.55f * std::fabs(crumple.Next()));
    level *= fall;
  }
  const double ring = 310 + 70.0 * variant;
  for (double ratio : {1.0, 2.76, 5.4}) {
    Oscillator partial(ring * ratio);
    double partLevel = 0.22 / ratio;
    const double partFall = Fall(0.12 / std::sqrt(ratio));
    for (float& s : out) {
      s += static_cast<float>(partLevel) * partial.Sine();
      partLevel *= partFall;
    }
  }
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::TireScreech(const std::string& name, int variant) {
  const double seconds = 1.1 + 0.2 * variant;
  const double base = 1150 + 180.0 * variant;
  Envelope level(0.06, 0.5, 0.85f, seconds - 0.35, 0.35);
  Wander drift(300 + static_cast<uint32_t>(variant), 0.08, 0.04);
  Oscillator wobble(27 + 3.0 * variant), chatter(44);
  Noise noise(400 + static_cast<uint32_t>(variant));
  Filter hiss(Filter::Mode::BandPass, 2800, 1.2);
  Filter soften(Filter::Mode::LowPass, 5000);
  std::vector<float> out(level.length());
  double phase = 0;
  for (float& s : out) {
    const double f = base * (1.0 + 0.04 * drift.Next() + 0.012 * wobble.Sine());
    phase += f / Dsp::RATE;
    const double squeal = 0.6 * Dsp::Sine(phase) + 0.25 * Dsp::Sine(2 * phase) + 0.1 * Dsp::Sine(3 * phase);
    const double grip = 0.8 + 0.2 * chatter.Sine();
    s = soften.Process(static_cast<float>(squeal * grip) + 0.35f * hiss.Process(noise.Next())) * level.Next();
  }
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::Click(const std::string& name, int variant) {
  constexpr std::array<double, VARIANTS> PITCH = {1900, 1200, 2500};
  constexpr std::array<double, VARIANTS> DECAY = {0.012, 0.02, 0.009};
  const auto v = static_cast<size_t>(variant);
  std::vector<float> out(Dsp::Samples(0.08));
  AddDrop(out, 0, PITCH[v] * 1.5, PITCH[v], 0.004, DECAY[v], 1.0f);
  AddDrop(out, 0, PITCH[v] / 2, PITCH[v] / 2.2, 0.01, 0.02, 0.35f);
  Noise noise(500 + static_cast<uint32_t>(variant));
  Filter tick(Filter::Mode::HighPass, 4000);
  double level = 0.3;
  const double fall = Fall(0.0015);
  for (float& s : out) {
    s += static_cast<float>(level) * tick.Process(noise.Next());
    level *= fall;
  }
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::Whoosh(const std::string& name, int variant) {
  const std::vector<std::vector<double>> paths = {{400, 3500}, {300, 2500, 600}, {3000, 500}};
  const std::array<double, VARIANTS> peakAt = {0.65, 0.5, 0.35};
  const auto v = static_cast<size_t>(variant);
  std::vector<float> out = BandSweep(600 + static_cast<uint32_t>(variant), 0.5 + 0.1 * variant, paths[v], 2.0, peakAt[v]);
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::CountdownBeep(const std::string& name) {
  Oscillator tone(880), octave(1760);
  Envelope level(0.004, 0.09, 0.35f, 0.16, 0.08);
  std::vector<float> out(level.length());
  for (float& s : out) s = (tone.Sine() + 0.3f * octave.Sine()) * level.Next();
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::GoalHorn(const std::string& name) {
  std::vector<float> out(Dsp::Samples(2.0));
  for (double note : {46.0, 58.0, 62.0, 65.0}) AddBrass(out, note, 0, 1.45, note < 50 ? 0.5f : 0.4f); // B-flat major
  std::vector<float> crowd = BandSweep(700, 2.0, {700, 1400, 1000}, 0.5, 0.35);
  Wander voices(701, 0.05, 0.02);
  for (size_t i = 0; i < out.size(); ++i) out[i] += 0.6f * crowd[i] * (0.7f + 0.3f * voices.Next());
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::CrowdRoar(const std::string& name) {
  constexpr double SECONDS = 3.2;
  std::vector<float> out(Dsp::Samples(SECONDS));
  // Bands of voices, each swelling a little apart from the others, under a slow ragged level.
  const std::array<std::vector<double>, 3> bands = {{{500, 900, 650}, {900, 1700, 1200}, {250, 420, 300}}};
  const std::array<double, 3> peaks = {0.22, 0.28, 0.2};
  for (size_t b = 0; b < bands.size(); ++b) {
    std::vector<float> voices = BandSweep(720 + static_cast<uint32_t>(b), SECONDS, bands[b], 0.7, peaks[b]);
    Wander ragged(730 + static_cast<uint32_t>(b), 0.07, 0.03);
    for (size_t i = 0; i < out.size(); ++i) out[i] += voices[i] * (0.6f + 0.4f * ragged.Next());
  }
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::OpponentGoal(const std::string& name) {
  constexpr std::array<double, 4> NOTES = {55, 54, 53, 52};
  constexpr double STEP = 0.34;
  std::vector<float> out(Dsp::Samples(STEP * 3 + 1.0));
  Oscillator vibrato(4.5);
  for (size_t n = 0; n < NOTES.size(); ++n) {
    const bool last = n + 1 == NOTES.size();
    const double seconds = last ? 0.9 : STEP - 0.04;
    const double f = Dsp::MidiToHz(NOTES[n]);
    Oscillator saw(f), square(f, 0.5);
    Filter wah(Filter::Mode::LowPass, 400, 2.5);
    Envelope level(0.03, 0.4, 0.8f, seconds, 0.1);
    const size_t start = Dsp::Samples(STEP * static_cast<double>(n));
    for (size_t i = 0; i < level.length() && start + i < out.size(); ++i) {
      const double u = std::min(1.0, Seconds(i) / seconds);
      if (i % 32 == 0) wah.SetCutoff(350 + 1100 * std::sin(PI * std::min(1.0, last ? u * 2.5 : u)));
      const double bend = last ? 1.0 + 0.012 * vibrato.Sine() * u : 1.0;
      saw.SetFrequency(f * bend);
      square.SetFrequency(f * bend);
      out[start + i] += wah.Process(0.6f * saw.Saw() + 0.4f * square.Pulse(0.5)) * level.Next();
    }
  }
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::MarkerOpen(const std::string& name) {
  std::vector<float> out = BandSweep(800, 0.9, {800, 6000}, 1.5, 0.3);
  for (float& s : out) s *= 0.25f;
  const std::array<double, 4> notes = {84, 88, 91, 96}; // C E G C
  for (size_t n = 0; n < notes.size(); ++n) AddChime(out, notes[n], 0.06 * static_cast<double>(n), 0.18, 0.5f);
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::MarkerClose(const std::string& name) {
  std::vector<float> out(Dsp::Samples(0.6));
  AddChime(out, 79, 0, 0.12, 0.5f);
  AddChime(out, 72, 0.1, 0.15, 0.5f);
  AddDrop(out, 0.1, 130, 70, 0.03, 0.08, 0.6f);
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::LevelUp(const std::string& name) {
  std::vector<float> out(Dsp::Samples(1.1));
  const std::array<double, 6> climb = {72, 76, 79, 84, 88, 91}; // C E G up two octaves
  for (size_t n = 0; n < climb.size(); ++n) AddPulse(out, climb[n], 0.065 * static_cast<double>(n), 0.08, 0.35f);
  for (double note : {84.0, 88.0, 91.0}) AddPulse(out, note, 0.42, 0.4, 0.25f);
  for (double note : {96.0, 100.0}) AddChime(out, note, 0.42, 0.15, 0.2f);
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::Slider(const std::string& name) {
  Envelope level(0.005, 0.08, 0.5f, 0.15, 0.06);
  std::vector<float> out(level.length());
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double f = 420 * std::pow(980.0 / 420.0, std::min(1.0, Seconds(i) / 0.14));
    phase += f / Dsp::RATE;
    out[i] = (Dsp::Sine(phase) + 0.15f * Dsp::Sine(2 * phase)) * level.Next();
  }
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::CoinChime(const std::string& name) {
  std::vector<float> out(Dsp::Samples(0.5));
  const auto addNote = [&](double note, double at, double gate, double release) {
    const double f = Dsp::MidiToHz(note);
    Oscillator square(f), sine(f);
    Filter soften(Filter::Mode::LowPass, 6000);
    Envelope level(0.002, 0.15, 0.6f, gate, release);
    const size_t start = Dsp::Samples(at);
    for (size_t i = 0; i < level.length() && start + i < out.size(); ++i)
      out[start + i] += soften.Process(0.35f * square.Pulse(0.5) + 0.65f * sine.Sine()) * level.Next();
  };
  addNote(83, 0, 0.07, 0.01);     // B
  addNote(88, 0.075, 0.05, 0.34); // E
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::Fanfare(const std::string& name) {
  std::vector<float> out(Dsp::Samples(2.6));
  for (double at : {0.0, 0.14, 0.28}) AddBrass(out, 67, at, 0.1, 0.5f); // G G G
  AddBrass(out, 72, 0.42, 0.5, 0.5f);                                   // C
  for (double note : {72.0, 76.0, 79.0, 60.0}) AddBrass(out, note, 1.0, 1.2, 0.3f);
  AddDrop(out, 1.0, 110, 98, 0.05, 0.45, 0.5f); // timpani under the chord
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::PrizeShow(const std::string& name) {
  std::vector<float> out = BandSweep(900, 1.0, {500, 4000}, 1.2, 0.45);
  for (float& s : out) s *= 0.35f;
  const std::array<double, 5> sparkle = {91, 93, 96, 98, 100}; // G A C D E
  const std::array<double, 5> at = {0.2, 0.27, 0.33, 0.41, 0.47};
  for (size_t n = 0; n < sparkle.size(); ++n) AddChime(out, sparkle[n], at[n], 0.12, 0.3f);
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::PrizeOpen(const std::string& name) {
  std::vector<float> out(Dsp::Samples(0.9));
  AddDrop(out, 0, 320, 90, 0.03, 0.05, 0.9f);
  Noise noise(1000);
  Filter puff(Filter::Mode::LowPass, 2000);
  double level = 0.5;
  const double fall = Fall(0.02);
  for (float& s : out) {
    s += static_cast<float>(level) * puff.Process(noise.Next());
    level *= fall;
  }
  const std::array<double, 4> notes = {84, 88, 91, 96};
  for (size_t n = 0; n < notes.size(); ++n) AddChime(out, notes[n], 0.05 + 0.04 * static_cast<double>(n), 0.15, 0.4f);
  return Dsp::MonoClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::BurstRoar(const std::string& name) {
  // Filtered noise loops without a seam once its filters have run through it twice; the flutter repeats a
  // whole number of times per second.
  constexpr double FLUTTER_HZ = 13, CRACKLE_HZ = 41;
  const size_t frames = Dsp::RATE;
  Noise noise(1300);
  std::vector<float> jet(frames), rumble(frames);
  for (size_t i = 0; i < frames; ++i) jet[i] = rumble[i] = noise.Next();
  Filter hiss(Filter::Mode::BandPass, 1300, 0.7);
  FilterLoop(jet, [&](float s) { return hiss.Process(s); });
  Filter low(Filter::Mode::LowPass, 220, 1.1);
  FilterLoop(rumble, [&](float s) { return low.Process(s); });
  std::vector<float> out(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double t = Seconds(i);
    const float flutter = 0.75f + 0.25f * Dsp::Sine(FLUTTER_HZ * t);
    const float crackle = 0.8f + 0.2f * Dsp::Sine(CRACKLE_HZ * t);
    out[i] = flutter * (0.6f * crackle * jet[i] + rumble[i]);
  }
  RemoveOffset(out); // a second of low noise drifts off zero
  return Dsp::LoopClip(name, std::move(out), PEAK);
}

vb::AudioClipPtr EffectSounds::EngineLoop(const std::string& name) {
  // Every part repeats a whole number of times per second, so one second loops without a seam.
  constexpr int FIRING = 42; // firing pulses per second at idle
  constexpr std::array<float, 6> HARMONICS = {1.0f, 0.5f, 0.6f, 0.3f, 0.2f, 0.15f};
  const size_t frames = Dsp::RATE;
  Noise noise(1100);
  std::array<float, FIRING> strength{};
  for (float& s : strength) s = 1.0f + 0.18f * noise.Next();
  std::vector<float> out(frames), pulses(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double cycles = static_cast<double>(i) * FIRING / Dsp::RATE;
    const auto cycle = static_cast<size_t>(cycles);
    const double into = cycles - static_cast<double>(cycle);
    const float gain =
        strength[cycle % FIRING] + static_cast<float>(into) * (strength[(cycle + 1) % FIRING] - strength[cycle % FIRING]);
    // Each firing swells in quickly and dies away, starting and ending near zero so nothing clicks.
    pulses[i] = static_cast<float>(into < 0.08 ? into / 0.08 : std::exp(-(into - 0.08) / 0.15));
    double harmonics = 0;
    for (size_t k = 0; k < HARMONICS.size(); ++k) harmonics += HARMONICS[k] * Dsp::Sine(cycles * static_cast<double>(k + 1));
    const double sub = 0.35 * Dsp::Sine(cycles / 2);
    out[i] = static_cast<float>(gain * (0.6 * pulses[i] + 0.5 * harmonics) + sub);
  }
  Filter body(Filter::Mode::LowPass, 700, 0.9);
  FilterLoop(out, [&](float s) { return body.Process(s); });
  std::vector<float> intake(frames);
  for (float& s : intake) s = noise.Next();
  Filter air(Filter::Mode::LowPass, 1800);
  FilterLoop(intake, [&](float s) { return air.Process(s); });
  for (size_t i = 0; i < frames; ++i) out[i] += 0.5f * intake[i] * (0.5f + 0.5f * pulses[i]);
  RemoveOffset(out); // the pulses lean to one side
  return Dsp::LoopClip(name, std::move(out), PEAK);
}
