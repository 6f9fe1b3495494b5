#pragma once

#include "content/audio/TrackRecipe.h"

#include <vector>

/// The recipes of the game's music, two or more per list.
class MusicTracks {
public:
  /// Main-menu tracks: bright, major, mid tempo.
  static std::vector<TrackRecipe> FrontEnd();
  /// In-match tracks: fast and driving.
  static std::vector<TrackRecipe> Gameplay();
  /// After a win: triumphant.
  static std::vector<TrackRecipe> Win();
  /// After a loss: mellow, minor, slower, still upbeat enough to play on.
  static std::vector<TrackRecipe> Loss();
};
