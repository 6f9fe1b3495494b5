#pragma once

#include "engine/math/Color.h"

#include <vector>

namespace vb {

/// A colour at a point of a gradient, time in 0..1.
struct GradientKey {
  float time = 0;               ///< 0..1
  Color color = Color::white(); ///< the colour there
};

/// Colours along 0..1, blended linearly between keys sorted by time; before the first key and after the
/// last one the end colours hold. Without keys it is white throughout.
struct Gradient {
  std::vector<GradientKey> keys; ///< sorted by time

  /// The colour at t.
  Color Evaluate(float t) const;
};

} // namespace vb
