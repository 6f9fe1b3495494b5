#pragma once

#include "engine/audio/AudioClip.h"

#include <string>
#include <string_view>
#include <vector>

/// Every clip the game plays, synthesised in code (no recordings exist). The build renders them once into
/// the data folder's FOLDER as WAV files, so a start reads them instead of making them again; the scene
/// content hands them to the sound manager and the screens.
struct GameSounds {
  /// Peak level of the music, below the effects.
  static constexpr float MUSIC_PEAK_DB = -9.0f;
  /// The folder of rendered clips inside the data folder.
  static constexpr std::string_view FOLDER = "sounds";

  /// Synthesises every clip, spread over the machine's cores.
  static GameSounds Make();
  /// Reads every clip from `<folder>/<name>.wav`; one whose file is missing or unreadable is synthesised
  /// instead, with a warning.
  static GameSounds Load(const std::string& folder);
  /// Load() on the first call; the same set on every later call, whatever the folder.
  static const GameSounds& Get(const std::string& folder);
  /// Every clip's name (its WAV file's name without ".wav"), in All() order.
  static std::vector<std::string> Names();

  /// Every clip: the music lists, then the effect sets, then the single effects.
  std::vector<vb::AudioClipPtr> All() const;

  std::vector<vb::AudioClipPtr> feMusic;
  std::vector<vb::AudioClipPtr> gameplayMusic;
  std::vector<vb::AudioClipPtr> winMusic;
  std::vector<vb::AudioClipPtr> lossMusic;
  std::vector<vb::AudioClipPtr> crash;
  std::vector<vb::AudioClipPtr> tireScreech;
  std::vector<vb::AudioClipPtr> clicks;
  std::vector<vb::AudioClipPtr> whooshes;
  vb::AudioClipPtr countdownBeep;
  vb::AudioClipPtr goalHorn;
  vb::AudioClipPtr opponentGoal;
  vb::AudioClipPtr crowdRoar;
  vb::AudioClipPtr markerOpen;
  vb::AudioClipPtr markerClose;
  vb::AudioClipPtr levelUp;
  vb::AudioClipPtr slider;
  vb::AudioClipPtr coinChime;
  vb::AudioClipPtr fanfare;
  vb::AudioClipPtr prizeShow;
  vb::AudioClipPtr prizeOpen;
  vb::AudioClipPtr engineLoop;
  vb::AudioClipPtr burstRoar;
};
