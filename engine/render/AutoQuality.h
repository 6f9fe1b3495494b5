#pragma once

#include "engine/render/RenderQuality.h"

#include <optional>
#include <span>
#include <vector>

namespace vb {

/// Picks a quality level from measured frame times in the first seconds of drawing: it starts on High,
/// lets a few frames settle (uploads, shader builds), measures a stretch of frames and steps down while
/// the typical frame misses the budget. Once a level holds it is kept for the run.
class AutoQuality {
public:
  static constexpr int SETTLE_FRAMES = 30;   ///< not measured after a change of level
  static constexpr int MEASURED_FRAMES = 90; ///< measured per level
  static constexpr double BUDGET_MS = 20.0;  ///< a typical frame above this is too slow

  /// The level to draw with after measuring these frame times (milliseconds) on `measured`: the same
  /// one when the median frame fits the budget, one lower when it does not, Low when it takes more
  /// than twice the budget. No frames: unchanged.
  static RenderQuality Choose(RenderQuality measured, std::span<const double> frameMs);

  /// The level in use.
  RenderQuality level() const { return _level; }
  /// True once a level held and the measuring has stopped.
  bool settled() const { return _settled; }
  /// Takes one drawn frame's time; returns the new level when this frame's measurement changed it.
  std::optional<RenderQuality> AddFrame(double frameMs);

private:
  RenderQuality _level = RenderQuality::High;
  std::vector<double> _frames;
  int _skipped = 0;
  bool _settled = false;
};

} // namespace vb
