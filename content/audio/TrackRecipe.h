#pragma once

#include <array>
#include <string>
#include <vector>

/// What one looping music track plays: tempo, key, a chord per bar and step patterns for each part.
/// Patterns hold 16 steps (sixteenth notes) per bar.
struct TrackRecipe {
  std::string name;
  double bpm = 120;
  int key = 0;                ///< MIDI note of the key's root (only its pitch class counts)
  std::array<int, 7> scale{}; ///< semitones above the root of the mode's seven degrees
  std::vector<int> chords;    ///< scale degree (0-6) of each bar's triad; the loop is this many bars
  std::string kick;           ///< one bar: 'x' hit, 'o' soft hit, '.' nothing
  std::string snare;          ///< one bar, as kick
  std::string fill;           ///< the snare of the loop's last bar, leading back to its start
  std::string hat;            ///< one bar of closed hi-hat
  std::string openHat;        ///< one bar of open hi-hat
  std::string bass;           ///< one bar: chord tone '0'-'5' (root, third, fifth, then an octave up), '-' holds, '.' rests
  std::string arp;            ///< one bar of chord tones as in bass, each a short note
  std::string lead;           ///< melody of the loop's second half: scale degree '0'-'9', 'a'-'e'; '-' holds, '.' rests
  bool clap = false;          ///< clap in place of the snare
  bool bellArp = false;       ///< arpeggio on bells instead of plucks
  bool bellLead = false;      ///< melody on bells instead of the saw lead
  float arpLevel = 1;
  float leadLevel = 1;
};
