#include "engine/render/GlRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Window.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace vb {
namespace {

constexpr const char* TAG = "Render";

// Lighting is worked out per vertex: the shapes are flat-faced or finely divided, and software
// rasterisers pay for every instruction of the fragment stage.
constexpr const char* SCENE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uLightDirection; // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
  vec4 color = uColor * aColor;
  if (uLit) {
    float diffuse = max(dot(normalize(uNormalMatrix * aNormal), uLightDirection), 0.0);
    color.rgb *= uAmbient + uLightColor * diffuse;
  }
  vColor = color;
  vUv = aUv;
}
)";

constexpr const char* PLAIN_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr const char* TEXTURED_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

constexpr const char* OVERLAY_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

/// One overlay vertex as the overlay shader reads it.
struct OverlayVertex {
  float position[2];
  float uv[2];
  uint8_t color[4];
};

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

void SetColorUniform(int location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

/// The upper-left 3x3 of the inverse transpose: turns normals along with a scaled model.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
  const Matrix4x4 m = model.inverse().transpose();
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = m(row, col);
}

/// Flattens points onto the plane y = height along the light's direction.
Matrix4x4 ShadowProjection(const Vec3& light, float height) {
  Matrix4x4 m = Matrix4x4::identity();
  m(0, 1) = -light.x / light.y;
  m(2, 1) = -light.z / light.y;
  m(1, 1) = 0;
  m(0, 3) = light.x / light.y * height;
  m(2, 3) = light.z / light.y * height;
  m(1, 3) = height;
  return m;
}

void ScissorTo(const Rect& r) {
  glScissor(static_cast<GLint>(std::lround(r.x)), static_cast<GLint>(std::lround(r.y)),
            static_cast<GLsizei>(std::lround(r.width)), static_cast<GLsizei>(std::lround(r.height)));
}

void SetBlending(ShaderKind kind) { glBlendFunc(GL_SRC_ALPHA, kind == ShaderKind::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA); }

} // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(Window& window) {
  Log::Info(TAG, std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  auto plain = GlShaderProgram::Build("scene", SCENE_VERTEX, PLAIN_FRAGMENT);
  auto textured = GlShaderProgram::Build("textured scene", SCENE_VERTEX, TEXTURED_FRAGMENT);
  auto plainOverlay = GlShaderProgram::Build("overlay", OVERLAY_VERTEX, PLAIN_FRAGMENT);
  auto texturedOverlay = GlShaderProgram::Build("textured overlay", OVERLAY_VERTEX, TEXTURED_FRAGMENT);
  if (!plain || !textured || !plainOverlay || !texturedOverlay) return nullptr;
  return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(window, {std::move(plain), std::move(textured)},
                                                              {std::move(plainOverlay), std::move(texturedOverlay)}));
}

GlRenderBackend::SceneProgram::SceneProgram(std::unique_ptr<GlShaderProgram> built)
    : program(std::move(built)),
      model(program->Uniform("uModel")),
      viewProjection(program->Uniform("uViewProjection")),
      normalMatrix(program->Uniform("uNormalMatrix")),
      color(program->Uniform("uColor")),
      lit(program->Uniform("uLit")),
      lightDirection(program->Uniform("uLightDirection")),
      lightColor(program->Uniform("uLightColor")),
      ambient(program->Uniform("uAmbient")) {
  program->Use();
  glUniform1i(program->Uniform("uTexture"), 0);
}

GlRenderBackend::OverlayProgram::OverlayProgram(std::unique_ptr<GlShaderProgram> built)
    : program(std::move(built)),
      projection(program->Uniform("uProjection")) {
  program->Use();
  glUniform1i(program->Uniform("uTexture"), 0);
}

GlRenderBackend::GlRenderBackend(Window& window, ProgramPair scene, ProgramPair overlay)
    : _window(window),
      _plain(std::move(scene.plain)),
      _textured(std::move(scene.textured)),
      _plainOverlay(std::move(overlay.plain)),
      _texturedOverlay(std::move(overlay.textured)) {
  glGenVertexArrays(1, &_overlayArray);
  glGenBuffers(1, &_overlayVertices);
  glGenBuffers(1, &_overlayIndices);
  glBindVertexArray(_overlayArray);
  glBindBuffer(GL_ARRAY_BUFFER, _overlayVertices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _overlayIndices);
  glBindVertexArray(0);
}

GlRenderBackend::~GlRenderBackend() {
  glDeleteVertexArrays(1, &_overlayArray);
  glDeleteBuffers(1, &_overlayVertices);
  glDeleteBuffers(1, &_overlayIndices);
}

void GlRenderBackend::BeginFrame(int width, int height) {
  _width = width;
  _height = height;
  _screenCleared = false;
}

void GlRenderBackend::ClearScreen() {
  // Deferred from the frame's start: a first camera that clears the whole screen makes it needless.
  if (_screenCleared) return;
  _screenCleared = true;
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, _width, _height);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderBackend::DrawPass(const RenderPass& pass) {
  PreparePass(pass);
  DrawItems(pass, false);
  DrawShadows(pass);
  DrawItems(pass, true);
}

void GlRenderBackend::PreparePass(const RenderPass& pass) {
  // A clear without a scissor takes the driver's fast path; a camera covering the screen needs none.
  const bool wholeScreen = pass.viewport == Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height));
  if (!(pass.clearColor && wholeScreen)) ClearScreen();
  _screenCleared = true;
  glViewport(static_cast<GLint>(std::lround(pass.viewport.x)), static_cast<GLint>(std::lround(pass.viewport.y)),
             static_cast<GLsizei>(std::lround(pass.viewport.width)), static_cast<GLsizei>(std::lround(pass.viewport.height)));
  if (wholeScreen) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    glEnable(GL_SCISSOR_TEST);
    ScissorTo(pass.viewport);
  }
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
  glClear((pass.clearColor ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);

  const Matrix4x4 viewProjection = pass.projection * pass.view;
  const Vec3 towardsLight = -pass.light.direction.normalized();
  const Color light = pass.light.color * pass.light.intensity;
  for (SceneProgram* scene : {&_plain, &_textured}) {
    scene->program->Use();
    glUniformMatrix4fv(scene->viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(scene->lightDirection, towardsLight.x, towardsLight.y, towardsLight.z);
    glUniform3f(scene->lightColor, light.r, light.g, light.b);
    glUniform3f(scene->ambient, pass.light.ambient.r, pass.light.ambient.g, pass.light.ambient.b);
  }
  _current = &_textured;
}

void GlRenderBackend::DrawItems(const RenderPass& pass, bool blended) {
  glDepthMask(blended ? GL_FALSE : GL_TRUE);
  if (blended) {
    glEnable(GL_BLEND);
    // Decals such as skid marks and blob shadows lie on the floor; pull them in front of it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
  } else {
    glDisable(GL_BLEND);
  }
  for (const DrawItem& item : blended ? pass.blended : pass.opaque) {
    if (blended) SetBlending(item.material->shader());
    const Material& material = *item.material;
    DrawMesh(*item.mesh, item.model, material.drawColor(), material.mainTexture, material.shader() == ShaderKind::Lit);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderBackend::DrawShadows(const RenderPass& pass) {
  const Vec3 light = pass.light.direction.normalized();
  const bool anyCaster =
      std::any_of(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& item) { return item.castsShadow; });
  if (!anyCaster || light.y > -0.05f) return; // no caster, or light too flat to throw a shadow
  // Each shadow pixel is darkened once, however many casters overlap there.
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_BLEND);
  SetBlending(ShaderKind::Transparent);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE); // flattening turns some faces over
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -2);
  const Color shadow{0, 0, 0, pass.light.shadowStrength};
  const Matrix4x4 flatten = ShadowProjection(light, pass.light.shadowPlaneHeight);
  for (const DrawItem& item : pass.opaque)
    if (item.castsShadow) DrawMesh(*item.mesh, flatten * item.model, shadow, nullptr, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
}

void GlRenderBackend::DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Color& color,
                               const std::shared_ptr<const Texture2D>& texture, bool lit) {
  SceneProgram& scene = texture ? _textured : _plain;
  if (&scene != _current) {
    scene.program->Use();
    _current = &scene;
  }
  // Meshes wind clockwise seen from the front; a mirroring model turns them over.
  glFrontFace(model.determinant() < 0 ? GL_CCW : GL_CW);
  glUniformMatrix4fv(scene.model, 1, GL_FALSE, model.m);
  if (lit) {
    float normalMatrix[9];
    NormalMatrix(model, normalMatrix);
    glUniformMatrix3fv(scene.normalMatrix, 1, GL_FALSE, normalMatrix);
  }
  SetColorUniform(scene.color, color);
  glUniform1i(scene.lit, lit ? 1 : 0);
  if (texture) _textures.Bind(texture);
  const int indexCount = _geometry.Bind(mesh);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlRenderBackend::DrawOverlay(const DrawList2D& overlay) {
  ClearScreen();
  if (overlay.commands().empty()) return;
  glViewport(0, 0, _width, _height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE); // mirrored widgets stay visible
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  const Matrix4x4 projection = Matrix4x4::Ortho(0, static_cast<float>(_width), 0, static_cast<float>(_height), -1, 1);
  for (const OverlayProgram* program : {&_plainOverlay, &_texturedOverlay}) {
    program->program->Use();
    glUniformMatrix4fv(program->projection, 1, GL_FALSE, projection.m);
  }
  glBindVertexArray(_overlayArray);
  UploadOverlay(overlay);
  const Rect screen(0, 0, static_cast<float>(_width), static_cast<float>(_height));
  const OverlayProgram* current = &_texturedOverlay;
  for (const DrawCommand2D& command : overlay.commands()) {
    // Plain colour needs no texture fetch per pixel.
    const OverlayProgram* wanted = command.texture ? &_texturedOverlay : &_plainOverlay;
    if (wanted != current) (current = wanted)->program->Use();
    ScissorTo(command.clip.width > 0 && command.clip.height > 0 ? command.clip : screen);
    if (command.texture) _textures.Bind(command.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(command.firstIndex) * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
}

void GlRenderBackend::UploadOverlay(const DrawList2D& overlay) {
  std::vector<OverlayVertex> vertices(overlay.vertices().size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex2D& v = overlay.vertices()[i];
    vertices[i] = {{v.position.x, v.position.y},
                   {v.uv.x, v.uv.y},
                   {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)}};
  }
  glBindBuffer(GL_ARRAY_BUFFER, _overlayVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.indices().size() * sizeof(uint32_t)),
               overlay.indices().data(), GL_STREAM_DRAW);
}

bool GlRenderBackend::ReadPixels(const Rect& pixels, PixelImage& image) {
  ClearScreen();
  const int x0 = std::clamp(static_cast<int>(std::lround(pixels.x)), 0, _width);
  const int y0 = std::clamp(static_cast<int>(std::lround(pixels.y)), 0, _height);
  const int x1 = std::clamp(static_cast<int>(std::lround(pixels.xMax())), x0, _width);
  const int y1 = std::clamp(static_cast<int>(std::lround(pixels.yMax())), y0, _height);
  if (x1 == x0 || y1 == y0) {
    Log::Error(TAG, "nothing of the screen lies in the block to read");
    return false;
  }
  image.width = x1 - x0;
  image.height = y1 - y0;
  image.channels = 3;
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
  // RGBA is the one layout every OpenGL (ES) reads back; the alpha is dropped on the way.
  std::vector<uint8_t> bottomUp(image.pixels.size() / 3 * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const size_t width = static_cast<size_t>(image.width);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* from = bottomUp.data() + static_cast<size_t>(image.height - 1 - y) * width * 4;
    uint8_t* to = image.pixels.data() + static_cast<size_t>(y) * width * 3;
    for (size_t x = 0; x < width; ++x) std::memcpy(to + x * 3, from + x * 4, 3);
  }
  return true;
}

void GlRenderBackend::Present() {
  ClearScreen();
  ReportErrors();
  _window.SwapBuffers();
  _geometry.EndFrame();
  _textures.EndFrame();
}

void GlRenderBackend::ReportErrors() {
  // A driver error repeats every frame; a few lines tell the story.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
    if (_errorsReported < 5) {
      ++_errorsReported;
      Log::Error(TAG, "OpenGL error " + std::to_string(error));
    }
}

} // namespace vb
