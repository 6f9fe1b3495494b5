#include "engine/render/GlTextureCache.h"

#include "engine/render/DrawList2D.h"

#include <epoxy/gl.h>

namespace vb {

GlTextureCache::GlTextureCache() {
  Texture2D white;
  white.width = white.height = 1;
  white.pixels = {255, 255, 255, 255};
  glGenTextures(1, &_white);
  Upload(_white, white);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : _entries) glDeleteTextures(1, &entry.texture);
  glDeleteTextures(1, &_white);
}

void GlTextureCache::Bind(const std::shared_ptr<const Texture2D>& picture) {
  glActiveTexture(GL_TEXTURE0);
  if (!picture) {
    glBindTexture(GL_TEXTURE_2D, _white);
    return;
  }
  auto [it, added] = _entries.try_emplace(picture.get());
  Entry& entry = it->second;
  // A new picture at the address of a freed one is a different picture.
  if (!added && entry.picture.lock() != picture) entry.version = 0;
  if (added) glGenTextures(1, &entry.texture);
  entry.picture = picture;
  if (entry.version != picture->version) {
    Upload(entry.texture, *picture);
    entry.version = picture->version;
  } else {
    glBindTexture(GL_TEXTURE_2D, entry.texture);
  }
}

void GlTextureCache::EndFrame() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.picture.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

void GlTextureCache::Upload(unsigned int texture, const Texture2D& picture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alpha = picture.format == Texture2D::Format::Alpha8;
  const size_t expected = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * (alpha ? 1u : 4u);
  // A painted picture lives in this buffer only until the driver has its copy.
  std::vector<uint8_t> painted;
  if (picture.paint) picture.paint(painted);
  const std::vector<uint8_t>& pixels = picture.paint ? painted : picture.pixels;
  const bool complete = picture.width > 0 && picture.height > 0 && pixels.size() >= expected;
  // A picture without its pixels draws as a transparent texel rather than reading past its data.
  const uint8_t nothing[4] = {0, 0, 0, 0};
  glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, complete ? picture.width : 1, complete ? picture.height : 1, 0,
               alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, complete ? pixels.data() : nothing);
  // Alpha8 pictures read as white with the coverage in alpha, so one shader tints both kinds.
  const GLint swizzle[4] = {alpha ? GL_ONE : GL_RED, alpha ? GL_ONE : GL_GREEN, alpha ? GL_ONE : GL_BLUE,
                            alpha ? GL_RED : GL_ALPHA};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  const GLint filter = picture.smooth ? GL_LINEAR : GL_NEAREST;
  const bool mipmapped = picture.smooth && picture.mipmaps && complete;
  if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

unsigned int GlTextureCache::CreateTarget(int internalFormat, int width, int height, int format, int type, int filter) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, static_cast<GLenum>(format), static_cast<GLenum>(type),
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

} // namespace vb
