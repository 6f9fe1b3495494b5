#pragma once

#include <span>
#include <vector>

/// The voices of the music, one note at a time: each call renders a note (MIDI note number, length in
/// seconds where it has one) as mono samples at Dsp::RATE, quiet at both ends.
class Instruments {
public:
  /// Sine kick with a falling pitch and a soft click.
  static std::vector<float> Kick();
  /// Tone and noise snare.
  static std::vector<float> Snare();
  /// Hand clap: three quick bursts and a short tail.
  static std::vector<float> Clap();
  /// Closed (short) or open (ringing) hi-hat.
  static std::vector<float> Hat(bool open);
  /// Crash cymbal for the first beat of a phrase.
  static std::vector<float> Cymbal();
  /// Saw bass with a plucked filter.
  static std::vector<float> Bass(double note, double seconds);
  /// One layer of a soft pad chord: a filtered saw per note, all detuned by `detuneCents`.
  static std::vector<float> Pad(std::span<const int> notes, double seconds, double detuneCents);
  /// Short pulse pluck for arpeggios.
  static std::vector<float> Pluck(double note);
  /// Saw and pulse lead with a delayed vibrato.
  static std::vector<float> Lead(double note, double seconds);
  /// Frequency-modulated bell.
  static std::vector<float> Bell(double note, double seconds);
};
