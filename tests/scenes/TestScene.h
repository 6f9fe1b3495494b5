#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"

#include <vector>

namespace vb {

class Camera;
class OverlayPanel;

/// Where the test scene put the things a picture check looks for.
struct TestSceneLayout {
  Ref<Camera> camera;             ///< the one camera, tagged MainCamera
  Vec3 sphereCentre;              ///< in the world
  float sphereRadius = 1;         ///< in world units
  Color sphereColor;              ///< its material colour
  Ref<OverlayPanel> panel;        ///< the interface panel
  std::vector<Ref<Label>> labels; ///< one per language, with rich text, top-left
};

/// A small lit scene for windowed checks: a floor inside four walls, a red sphere, a few boxes and
/// shapes, a particle fountain, a trail going round, a blob and planar shadows, an interface panel and labels
/// in the seven languages.
class TestScene {
public:
  /// Builds the scene into the active scene of the current world.
  static TestSceneLayout Build();
};

} // namespace vb
