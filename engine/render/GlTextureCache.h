#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace vb {

struct Texture2D;

/// Pictures uploaded to the GPU, refreshed when their version changes and freed once the picture is gone.
class GlTextureCache {
public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  /// Binds the picture to texture unit 0 (uploading it first when needed); null binds plain white.
  void Bind(const std::shared_ptr<const Texture2D>& texture);
  /// Frees the textures whose pictures no longer exist.
  void EndFrame();

  /// A new texture to draw into, clamped at its edges, left bound to the current unit (GL enums as ints).
  static unsigned int CreateTarget(int internalFormat, int width, int height, int format, int type, int filter);

private:
  struct Entry {
    std::weak_ptr<const Texture2D> picture;
    unsigned int texture = 0;
    uint64_t version = 0;
  };
  static void Upload(unsigned int texture, const Texture2D& picture);

  std::unordered_map<const Texture2D*, Entry> _entries;
  unsigned int _white = 0;
};

} // namespace vb
