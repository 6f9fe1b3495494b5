#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <vector>

namespace vb {

/// Triangles in local space, shared between renderers as a `std::shared_ptr<Mesh>` asset. Front faces
/// wind clockwise seen from outside (so Cross(b - a, c - a) points out of the surface). Normals, texture
/// coordinates and colours are optional per-vertex lists; missing ones draw as up, (0, 0) and white.
/// After changing the lists, call MarkChanged so the renderer uploads them again.
class Mesh {
public:
  /// An empty mesh with a new identity.
  Mesh();
  /// A copy is a new asset with its own identity.
  Mesh(const Mesh& other);
  /// Takes the other mesh's lists and keeps this identity (a new version).
  Mesh& operator=(const Mesh& other);

  std::vector<Vec3> vertices;    ///< positions
  std::vector<Vec3> normals;     ///< unit, one per vertex (or none)
  std::vector<Vec2> uvs;         ///< texture coordinates, one per vertex (or none)
  std::vector<Color> colors;     ///< multiply the material colour, one per vertex (or none)
  std::vector<uint32_t> indices; ///< three per triangle

  /// Never shared by two meshes; the renderer keys its uploads by it.
  uint64_t id() const { return _id; }
  /// Bumped by MarkChanged.
  uint64_t version() const { return _version; }
  /// Records that the lists changed and recomputes the bounds.
  void MarkChanged();
  /// Empties every list.
  void Clear();
  /// The box around every vertex (as of the last MarkChanged).
  const Bounds& bounds() const { return _bounds; }
  /// The box around the vertices from `first` on (empty at the origin when there are none).
  Bounds BoundsFrom(size_t first) const;
  /// Triangles in the index list.
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

private:
  uint64_t _id;
  uint64_t _version = 1;
  Bounds _bounds;
};

} // namespace vb
