#pragma once

#include "engine/audio/AudioClip.h"

#include <string>

/// The designs of the game's sound effects, each synthesised from oscillators, noise and filters and
/// returned as a mono clip called `name`. Variants of a set differ in pitch, colour and length; every
/// clip peaks at SFX_PEAK_DB.
class EffectSounds {
public:
  /// Peak level of the one-shots.
  static constexpr float SFX_PEAK_DB = -3.0f;
  /// Variants in each set (crash, screech, click, whoosh).
  static constexpr int VARIANTS = 3;

  /// Car impact: a thump, crumpling metal and a short ring.
  static vb::AudioClipPtr Crash(const std::string& name, int variant);
  /// Tyre squeal with rubber hiss, wavering in pitch.
  static vb::AudioClipPtr TireScreech(const std::string& name, int variant);
  /// Short soft button tick.
  static vb::AudioClipPtr Click(const std::string& name, int variant);
  /// Band of air sweeping past, for screens sliding.
  static vb::AudioClipPtr Whoosh(const std::string& name, int variant);
  /// Countdown beep (the game plays "GO" at pitch 1.5).
  static vb::AudioClipPtr CountdownBeep(const std::string& name);
  /// Stadium horn chord with a cheering crowd, for the player's goal and a victory.
  static vb::AudioClipPtr GoalHorn(const std::string& name);
  /// A stadium crowd rising into a roar and dying away, for the goal explosion.
  static vb::AudioClipPtr CrowdRoar(const std::string& name);
  /// Falling "womp womp" brass, for the opponents' goal and a defeat.
  static vb::AudioClipPtr OpponentGoal(const std::string& name);
  /// Rising chime for the next ladder marker opening.
  static vb::AudioClipPtr MarkerOpen(const std::string& name);
  /// Falling chime and a soft thud for a marker closing.
  static vb::AudioClipPtr MarkerClose(const std::string& name);
  /// Climbing arpeggio that lands on a chord, for a bought level.
  static vb::AudioClipPtr LevelUp(const std::string& name);
  /// Short rising sweep as a stat bar grows.
  static vb::AudioClipPtr Slider(const std::string& name);
  /// Two-note coin chime (the count-up raises its pitch step by step).
  static vb::AudioClipPtr CoinChime(const std::string& name);
  /// Brass fanfare: three pick-ups, a long note and a final chord.
  static vb::AudioClipPtr Fanfare(const std::string& name);
  /// Sparkling swell as the prize screen opens.
  static vb::AudioClipPtr PrizeShow(const std::string& name);
  /// Pop and sparkle as a prize is opened.
  static vb::AudioClipPtr PrizeOpen(const std::string& name);
  /// One second of a burst's jet roar that loops seamlessly; raise the source's pitch and volume with speed.
  static vb::AudioClipPtr BurstRoar(const std::string& name);
  /// One second of car engine that loops seamlessly; raise the source's pitch with speed.
  static vb::AudioClipPtr EngineLoop(const std::string& name);
};
