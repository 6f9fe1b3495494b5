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
  if (vertices.empty()) {
    _bounds = Bounds();
    return;
  }
  Vec3 min = vertices.front(), max = vertices.front();
  for (const Vec3& v : vertices) {
    min = Vec3::Min(min, v);
    max = Vec3::Max(max, v);
  }
  _bounds.SetMinMax(min, max);
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
}

} // namespace vb
