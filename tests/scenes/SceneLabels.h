#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

#include <vector>

namespace vb {

/// Labels in the game's seven languages, with size and colour tags, on a dark panel in the top-left corner of
/// an overlay canvas laid out for 1280 x 720.
class SceneLabels {
public:
  /// Builds the canvas (with the interface host that draws it) and returns the labels, top to bottom.
  static std::vector<Ref<Label>> Build();
  /// The colour of the tagged word in every label.
  static constexpr Color TAG_COLOR{1.0f, 0.84f, 0.0f, 1.0f};
};

} // namespace vb
