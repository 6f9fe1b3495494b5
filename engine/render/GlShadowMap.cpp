#include "engine/render/GlShadowMap.h"

#include "engine/core/Log.h"
#include "engine/render/GlTextureCache.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vb {
namespace {

constexpr float SURFACE_BIAS_METRES = 0.06f;

/// Light-space axes: right, up and the way the light travels.
void LightAxes(const Vec3& direction, Vec3 axes[3]) {
  const Vec3 along = direction.normalized();
  const Vec3 reference = std::abs(along.y) < 0.99f ? Vec3::up() : Vec3::forward();
  axes[0] = Vec3::Cross(reference, along).normalized();
  axes[1] = Vec3::Cross(along, axes[0]);
  axes[2] = along;
}

} // namespace

GlShadowMap::~GlShadowMap() { Resize(0); }

void GlShadowMap::Resize(int size) {
  if (size == _size) return;
  if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
  if (_texture) glDeleteTextures(1, &_texture);
  _framebuffer = _texture = 0;
  _size = size;
  if (size <= 0) return;
  // Linear filtering of a comparison texture blends four depth tests: soft edges for one lookup. Sixteen
  // bits are plenty over the casters' depth and halve what is cleared each frame.
  _texture = GlTextureCache::CreateTarget(GL_DEPTH_COMPONENT16, size, size, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
  // Depth only: nothing is written to colour.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("Render", "the shadow map's framebuffer is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Matrix4x4 GlShadowMap::Begin(const Vec3& direction, const std::vector<Sphere>& casters) {
  Vec3 axes[3];
  LightAxes(direction, axes);
  float low[3], high[3];
  std::fill(low, low + 3, std::numeric_limits<float>::max());
  std::fill(high, high + 3, std::numeric_limits<float>::lowest());
  for (const Sphere& caster : casters)
    for (int axis = 0; axis < 3; ++axis) {
      const float along = Vec3::Dot(caster.centre, axes[axis]);
      low[axis] = std::min(low[axis], along - caster.radius);
      high[axis] = std::max(high[axis], along + caster.radius);
    }
  for (int axis = 0; axis < 3; ++axis) {
    // A margin keeps the border texels empty (edge clamping repeats them over the rest of the world).
    low[axis] = std::floor(low[axis] - 1);
    high[axis] = std::ceil(high[axis] + 1);
  }
  Matrix4x4 clip = Matrix4x4::identity();
  for (int axis = 0; axis < 3; ++axis) {
    const float span = high[axis] - low[axis];
    for (int col = 0; col < 3; ++col) clip(axis, col) = 2 * axes[axis][col] / span;
    clip(axis, 3) = -(high[axis] + low[axis]) / span;
  }
  const Matrix4x4 toTexture = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
  _worldToTexture = toTexture * clip;
  _depthBias = SURFACE_BIAS_METRES / (high[2] - low[2]);

  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, _size, _size);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  return clip;
}

void GlShadowMap::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, _texture);
  glActiveTexture(GL_TEXTURE0);
}

} // namespace vb
