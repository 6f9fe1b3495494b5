#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vec3.h"

#include <vector>

namespace vb {

/// A depth texture seen from a directional light, with its framebuffer. The light's box is fitted
/// around the casters' bounding spheres each time, snapped outwards to whole metres so it holds still
/// while they move about inside it.
class GlShadowMap {
public:
  /// A caster's bounding sphere in the world.
  struct Sphere {
    Vec3 centre;
    float radius = 0;
  };

  GlShadowMap() = default;
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  /// (Re)allocates a square map of this many texels a side; 0 frees it.
  void Resize(int size);
  /// Texels along a side; 0 when there is none.
  int size() const { return _size; }

  /// Fits the box around the casters for light travelling along `direction`, binds the map's framebuffer
  /// with its viewport and clears it. Returns world to clip space of the box.
  Matrix4x4 Begin(const Vec3& direction, const std::vector<Sphere>& casters);
  /// World to shadow-texture coordinates (x, y in 0..1, depth in 0..1) for the box of the last Begin.
  const Matrix4x4& worldToTexture() const { return _worldToTexture; }
  /// A depth offset that keeps a lit surface from shadowing itself, in the map's depth units.
  float depthBias() const { return _depthBias; }
  /// Binds the depth texture to a texture unit for comparison lookups.
  void Bind(int unit) const;

private:
  unsigned int _texture = 0;
  unsigned int _framebuffer = 0;
  int _size = 0;
  Matrix4x4 _worldToTexture;
  float _depthBias = 0;
};

} // namespace vb
