#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"

#include <string>
#include <vector>

namespace vb {

class Material;
class Mesh;

/// One mesh to draw with one material. The pointers hold for the frame being drawn only.
struct DrawItem {
  const Mesh* mesh = nullptr;         ///< what to draw
  const Material* material = nullptr; ///< how to draw it
  Matrix4x4 model;                    ///< local to world
  float distance = 0;                 ///< from the camera, for sorting
  float opacity = 1;                  ///< multiplies the material's alpha; below 1 the item is drawn blended
};

/// A mesh drawn into the shadow map. The pointer holds for the frame being drawn only.
struct ShadowCaster {
  const Mesh* mesh = nullptr; ///< what casts
  Matrix4x4 model;            ///< local to world
  Vec3 centre;                ///< of the world bounding sphere
  float radius = 0;           ///< of the world bounding sphere
};

/// The scene's light as the shaders use it.
struct LightSetup {
  Vec3 direction{0, -1, 0};           ///< the way the light travels (unit)
  Color color = Color::white();       ///< of the direct light
  float intensity = 1;                ///< scales the direct light
  Color ambient{0.4f, 0.4f, 0.4f, 1}; ///< light that reaches every surface
  float shadowStrength = 0.5f;        ///< opacity of the shadows on the floor
  float shadowPlaneHeight = 0.0f;     ///< world height of the floor the shadows fall on
};

/// Everything one camera draws this frame, ready for a backend.
struct RenderPass {
  std::string cameraName;            ///< the camera entity's name
  Rect viewport;                     ///< pixels on the screen, origin lower-left
  Matrix4x4 view;                    ///< world to OpenGL eye space
  Matrix4x4 projection;              ///< eye space to clip space
  Vec3 cameraPosition;               ///< in the world
  Color background;                  ///< the viewport's clear colour
  bool clearColor = true;            ///< false: only depth is cleared
  LightSetup light;                  ///< the scene's light
  bool shadowMapped = false;         ///< casters throw shadows through a shadow map; blob shadows are drawn faintly
  bool shadowMapShared = false;      ///< the shadow map an earlier pass of the frame drew (for this pass's casters too) serves
  std::vector<DrawItem> opaque;      ///< near to far
  std::vector<DrawItem> blended;     ///< far to near
  std::vector<ShadowCaster> casters; ///< whose shadows may fall in view (shadow-mapped passes only)
};

} // namespace vb
