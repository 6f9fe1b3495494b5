#pragma once

#include <optional>
#include <string_view>

namespace vb {

/// How much the picture costs: Low draws straight into the window with blob shadows; Medium and High
/// smooth the edges with a post pass and cast shadows onto the floor through a shadow map (High's is
/// finer and softer). Medium draws the scene at a smaller size, which the pass scales up with filtering:
/// on a software rasteriser the full-size pass alone costs a third of a frame.
enum class RenderQuality { Low, Medium, High };

/// What a quality level switches on in the backend.
struct QualitySettings {
  bool smoothEdges = false; ///< the scene goes through an edge-smoothing pass on its way to the window
  float sceneScale = 1;     ///< with smoothEdges: the scene's size against the window's, scaled up by the pass
  int shadowMapSize = 0;    ///< texels along a side of the shadow map; 0 leaves shadows to blobs
  bool softShadows = false; ///< four filtered taps per lookup instead of one

  /// The settings of a level.
  static QualitySettings For(RenderQuality quality);
  /// True when the level casts shadows through a shadow map (blob shadows then only faintly, as contact shadows).
  bool shadowMapped() const { return shadowMapSize > 0; }
};

/// The level's name as a flag or a log reads it ("low", "medium", "high").
std::string_view QualityName(RenderQuality quality);
/// The level a name stands for (any case), or none for an unknown name.
std::optional<RenderQuality> QualityFromName(std::string_view name);

} // namespace vb
