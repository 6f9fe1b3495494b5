#include "engine/render/Mesh.h"

#include <atomic>

namespace vb {
namespace {

uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

} // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices),
      normals(other.normals),
      uvs(other.uvs),
      colors(other.colors),
      indices(other.indices),
      _id(NextMeshId()),
      _bounds(other._bounds) {}

Mesh& Mesh::operator=(const Mesh& other) {
  vertices = other.vertices;
  normals = other.normals;
  uvs = other.uvs;
  colors = other.colors;
  indices = other.indices;
  MarkChanged();
  return *this;
}

void Mesh::MarkChanged() {
  ++_version;
  _bounds = BoundsFrom(0);
}

Bounds Mesh::BoundsFrom(size_t first) const {
  Bounds box;
  if (first >= vertices.size()) return box;
  Vec3 min = vertices[first], max = vertices[first];
  for (size_t i = first + 1; i < vertices.size(); ++i) {
    min = Vec3::Min(min, vertices[i]);
    max = Vec3::Max(max, vertices[i]);
  }
  box.SetMinMax(min, max);
  return box;
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
}

} // namespace vb
