#pragma once

#include <cstdint>
#include <unordered_map>

namespace vb {

class Mesh;

/// Meshes uploaded to the GPU, one vertex array each, kept by mesh id and refreshed when the mesh's
/// version changes. Entries not drawn for a while are freed (their mesh may be gone).
class GlGeometryCache {
public:
  GlGeometryCache() = default;
  ~GlGeometryCache();
  GlGeometryCache(const GlGeometryCache&) = delete;
  GlGeometryCache& operator=(const GlGeometryCache&) = delete;

  /// Binds the mesh's vertex array (uploading it first when needed) and returns its index count.
  int Bind(const Mesh& mesh);
  /// Frees what has not been drawn for `frames` calls of this.
  void EndFrame(uint64_t frames = 300);

private:
  struct Entry {
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    uint64_t version = 0;
    int indexCount = 0;
    uint64_t lastUsed = 0;
  };
  static Entry Create();
  static void Upload(Entry& entry, const Mesh& mesh);
  static void Free(Entry& entry);

  std::unordered_map<uint64_t, Entry> _entries;
  uint64_t _frame = 0;
};

} // namespace vb
