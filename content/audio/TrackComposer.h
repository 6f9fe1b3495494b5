#pragma once

#include "content/audio/TrackRecipe.h"

#include "engine/audio/AudioClip.h"

/// Renders a recipe into a stereo clip that loops without a seam: every note, tail and echo that runs
/// past the loop's end wraps around to its start, and the loop ends on a bar line.
class TrackComposer {
public:
  /// The finished track, its peak at `peakDb`.
  static vb::AudioClipPtr Compose(const TrackRecipe& recipe, float peakDb);
};
