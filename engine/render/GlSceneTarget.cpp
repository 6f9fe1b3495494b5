#include "engine/render/GlSceneTarget.h"

#include "engine/core/Log.h"
#include "engine/render/GlTextureCache.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

constexpr const char* FULL_SCREEN_VERTEX = R"(
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Three texels, the pixel and its neighbours above and to the right, without filtering: on a software
// rasteriser each texel fetched costs about as much as the rest of the pass. Where a neighbour's
// brightness steps away sharply, the pixel takes up to a third of that neighbour's colour; a stair-step
// has both neighbours stepping at its corner and so gets the deepest blend. Flat areas, and the gentle
// gradients inside shapes, pass through as they are.
constexpr const char* SMOOTHING_FRAGMENT = R"(
uniform sampler2D uScene;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float Pull(float step) { return 0.35 * smoothstep(0.05, 0.35, abs(step)); }
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  vec3 middle = texelFetch(uScene, at, 0).rgb;
  vec3 north = texelFetch(uScene, at + ivec2(0, 1), 0).rgb;
  vec3 east = texelFetch(uScene, at + ivec2(1, 0), 0).rgb;
  float m = Luma(middle);
  fragColor = vec4(middle + (north - middle) * Pull(Luma(north) - m) + (east - middle) * Pull(Luma(east) - m), 1.0);
}
)";

// One filtered texel per pixel: the scale-up itself blends each edge with what lies beside it.
constexpr const char* SCALING_FRAGMENT = R"(
uniform sampler2D uScene;
uniform vec2 uPixel;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, gl_FragCoord.xy * uPixel).rgb, 1.0); }
)";

} // namespace

std::unique_ptr<GlSceneTarget> GlSceneTarget::Create() {
  auto smoothing = GlShaderProgram::Build("edge smoothing", FULL_SCREEN_VERTEX, SMOOTHING_FRAGMENT);
  auto scaling = GlShaderProgram::Build("scene scaling", FULL_SCREEN_VERTEX, SCALING_FRAGMENT);
  if (!smoothing || !scaling) return nullptr;
  return std::unique_ptr<GlSceneTarget>(new GlSceneTarget(std::move(smoothing), std::move(scaling)));
}

GlSceneTarget::GlSceneTarget(std::unique_ptr<GlShaderProgram> smoothing, std::unique_ptr<GlShaderProgram> scaling)
    : _smoothing(std::move(smoothing)),
      _scaling(std::move(scaling)) {
  for (GlShaderProgram* program : {_smoothing.get(), _scaling.get()}) {
    program->Use();
    glUniform1i(program->Uniform("uScene"), 0);
  }
  glGenVertexArrays(1, &_emptyArray);
}

GlSceneTarget::~GlSceneTarget() {
  Free();
  glDeleteVertexArrays(1, &_emptyArray);
}

void GlSceneTarget::Free() {
  if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
  if (_color) glDeleteTextures(1, &_color);
  if (_depth) glDeleteRenderbuffers(1, &_depth);
  _framebuffer = _color = _depth = 0;
  _width = _height = _windowWidth = _windowHeight = 0;
}

void GlSceneTarget::Prepare(int windowWidth, int windowHeight, float scale, bool on) {
  const int width = std::max(1, static_cast<int>(std::lround(windowWidth * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(windowHeight * scale)));
  if (!on || windowWidth <= 0 || windowHeight <= 0) {
    Free();
    return;
  }
  if (_framebuffer && windowWidth == _windowWidth && windowHeight == _windowHeight && width == _width && height == _height)
    return;
  Free();
  _width = width;
  _height = height;
  _windowWidth = windowWidth;
  _windowHeight = windowHeight;
  _color = GlTextureCache::CreateTarget(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
  glGenRenderbuffers(1, &_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Error("Render", "the scene's framebuffer is incomplete; drawing without edge smoothing");
    Free();
  }
}

void GlSceneTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer); }

Rect GlSceneTarget::ToScene(const Rect& window) const {
  if (!active() || !scaled()) return window;
  const float kx = static_cast<float>(_width) / static_cast<float>(_windowWidth);
  const float ky = static_cast<float>(_height) / static_cast<float>(_windowHeight);
  return {window.x * kx, window.y * ky, window.width * kx, window.height * ky};
}

void GlSceneTarget::Resolve() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, _windowWidth, _windowHeight);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  if (scaled()) {
    _scaling->Use();
    glUniform2f(_scaling->Uniform("uPixel"), 1.0f / static_cast<float>(_windowWidth), 1.0f / static_cast<float>(_windowHeight));
  } else {
    _smoothing->Use();
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _color);
  glBindVertexArray(_emptyArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

} // namespace vb
