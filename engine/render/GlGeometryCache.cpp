#include "engine/render/GlGeometryCache.h"

#include "engine/render/Mesh.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vb {
namespace {

/// One vertex as the 3D shader reads it.
struct GpuVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::vector<GpuVertex> Interleave(const Mesh& mesh) {
  std::vector<GpuVertex> out(mesh.vertices.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const Vec3& p = mesh.vertices[i];
    const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up();
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2::zero();
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
    out[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
  }
  return out;
}

void Attribute(GLuint index, GLint size, GLenum type, GLboolean normalized, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalized, sizeof(GpuVertex), reinterpret_cast<const void*>(offset));
}

} // namespace

GlGeometryCache::~GlGeometryCache() {
  for (auto& [id, entry] : _entries) Free(entry);
}

int GlGeometryCache::Bind(const Mesh& mesh) {
  auto [it, added] = _entries.try_emplace(mesh.id());
  Entry& entry = it->second;
  if (added) entry = Create();
  glBindVertexArray(entry.vertexArray);
  if (entry.version != mesh.version()) Upload(entry, mesh);
  entry.lastUsed = _frame;
  return entry.indexCount;
}

void GlGeometryCache::EndFrame(uint64_t frames) {
  ++_frame;
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.lastUsed + frames < _frame) {
      Free(it->second);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

GlGeometryCache::Entry GlGeometryCache::Create() {
  Entry entry;
  glGenVertexArrays(1, &entry.vertexArray);
  glGenBuffers(1, &entry.vertexBuffer);
  glGenBuffers(1, &entry.indexBuffer);
  glBindVertexArray(entry.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  Attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, position));
  Attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, normal));
  Attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, uv));
  Attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(GpuVertex, color));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer); // remembered by the vertex array
  return entry;
}

void GlGeometryCache::Upload(Entry& entry, const Mesh& mesh) {
  const std::vector<GpuVertex> vertices = Interleave(mesh);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(), GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_DYNAMIC_DRAW);
  entry.indexCount = static_cast<int>(mesh.indices.size());
  entry.version = mesh.version();
}

void GlGeometryCache::Free(Entry& entry) {
  glDeleteVertexArrays(1, &entry.vertexArray);
  glDeleteBuffers(1, &entry.vertexBuffer);
  glDeleteBuffers(1, &entry.indexBuffer);
}

} // namespace vb
