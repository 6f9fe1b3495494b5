#pragma once

#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// Small signal helpers the sound designs share. Every sound is made at RATE.
class Dsp {
public:
  /// Sample rate of every synthesised clip.
  static constexpr int RATE = 44100;
  /// 2π.
  static constexpr double TAU = 6.283185307179586;

  /// sin(2π · cycles), read from an interpolated table (error below -120 dB, far cheaper than std::sin).
  static float Sine(double cycles) {
    // A cast truncates without a library call; negative phases step up one whole cycle first.
    const double whole = static_cast<double>(static_cast<int64_t>(cycles));
    const double fractionOfCycle = cycles >= whole ? cycles - whole : cycles - whole + 1.0;
    const double position = fractionOfCycle * SINE_STEPS;
    const auto index = static_cast<size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return SINE_TABLE[index] + fraction * (SINE_TABLE[index + 1] - SINE_TABLE[index]);
  }
  /// Steps of a whole sine period in SineOfStep.
  static constexpr size_t SINE_STEPS = 4096;
  /// sin(2π · step / SINE_STEPS), exactly as tabled.
  static float SineOfStep(size_t step) { return SINE_TABLE[step % SINE_STEPS]; }
  /// Frequency of a MIDI note (69 = A4 = 440 Hz).
  static double MidiToHz(double note);
  /// Linear gain of a level in dB.
  static float DbToGain(float db);
  /// Level in dB of a linear gain (-200 for silence).
  static float GainToDb(float gain);
  /// Number of samples in a duration.
  static size_t Samples(double seconds);
  /// Largest absolute sample.
  static float Peak(std::span<const float> samples);
  /// Root mean square of the samples.
  static float Rms(std::span<const float> samples);
  /// Scales the samples so their peak sits at `peakDb` (silence stays silent).
  static void Normalise(std::span<float> samples, float peakDb);
  /// Fades the first and last samples in and out with raised-cosine ramps, so edges never click.
  static void FadeEdges(std::span<float> samples, double fadeInSeconds, double fadeOutSeconds);
  /// Gentle tanh-shaped saturation that leaves quiet parts alone and rounds off peaks (unity at ±1).
  static void Saturate(std::span<float> samples, float drive);
  /// A mono clip of the samples, normalised to `peakDb`, edges faded.
  static vb::AudioClipPtr MonoClip(const std::string& name, std::vector<float> samples, float peakDb);
  /// A mono clip of a seamless loop, normalised to `peakDb`; its edges are left as they are.
  static vb::AudioClipPtr LoopClip(const std::string& name, std::vector<float> samples, float peakDb);

private:
  /// One period of a sine and a guard entry for the interpolation.
  static std::array<float, SINE_STEPS + 1> MakeSineTable();
  static inline const std::array<float, SINE_STEPS + 1> SINE_TABLE = MakeSineTable();
};
