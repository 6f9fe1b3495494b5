#pragma once

#include "engine/math/Vec3.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace vb {

/// Makes the game's shapes in code, centred on the origin unless said otherwise, with outward normals
/// and texture coordinates. Flat shapes lie in the xz plane facing up (+y).
class MeshBuilder {
public:
  /// An axis-aligned box of this full size.
  static std::shared_ptr<Mesh> Box(const Vec3& size);
  /// A box of this full size whose edges and corners are rounded with `radius` over `segments` steps.
  static std::shared_ptr<Mesh> RoundedBox(const Vec3& size, float radius, int segments = 3);
  /// A sphere from `segments` slices round the y axis and `rings` bands from pole to pole.
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
  /// A capped cylinder along y, `height` tall.
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
  /// A flat ring (washer) between two radii, `height` thick; 0 makes only its upper face.
  static std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, float height, int segments = 48);
  /// A `width` (x) by `depth` (z) rectangle split into `subdivisions` squares a side.
  static std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions = 1);
  /// A flat arrow pointing along +z from z = 0 to `length`, `thickness` high (y from 0).
  static std::shared_ptr<Mesh> Arrow(float length, float width, float thickness);
  /// A disc whose vertex colours fade from opaque white at the centre to transparent at the rim
  /// (blob shadows: draw it with a dark transparent material just above the floor).
  static std::shared_ptr<Mesh> SoftDisc(float radius, int segments = 24);
};

} // namespace vb
