#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace vb {

/// A directional light shining along its entity's forward, with the scene's ambient light. The first
/// enabled one lights the scene.
class Light : public Component {
public:
  Color color = Color::white();               ///< of the direct light
  float intensity = 1;                        ///< scales the direct light
  Color ambientColor{0.38f, 0.40f, 0.46f, 1}; ///< light that reaches every surface
  /// Opacity of the shadows that renderers casting them throw on the floor.
  float shadowStrength = 0.55f;
  /// World height of the floor those shadows fall on.
  float shadowPlaneHeight = 0.0f;

  /// The light the renderer uses, or null when no enabled light exists.
  static Light* main();
};

} // namespace vb
