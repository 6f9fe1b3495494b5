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
#include <limits>
#include <vector>

namespace vb {
namespace {

constexpr const char* TAG = "Render";

// Lighting is worked out per vertex: the shapes are flat-faced or finely divided, and software
// rasterisers pay for every instruction of the fragment stage. The sources keep to what GLSL ES 3.00
// has as well; GlShaderProgram adds the version line.
constexpr const char* SCENE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform float uLit;           // 1 lit, 0 its colour as it is
uniform float uGloss;         // strength of the highlight and the rim light
uniform vec3 uLightDirection; // towards the light
uniform vec3 uLightColor;
uniform vec3 uSkyColor;       // ambient light from above
uniform vec3 uGroundColor;    // ambient light from below
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vec4 color = uColor * aColor;
  if (uLit > 0.5) {
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    float facing = dot(n, uLightDirection);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * uGloss;
    float highlight = pow(max(dot(n, normalize(uLightDirection + toEye)), 0.0), 8.0 + 40.0 * uGloss) * uGloss;
    vec3 ambient = mix(uGroundColor, uSkyColor, 0.5 + 0.5 * n.y) + uSkyColor * rim;
    color.rgb = color.rgb * (ambient + uLightColor * max(facing, 0.0)) + uLightColor * (highlight * step(0.0, facing));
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

// The floor under the casters: each point looks itself up in the shadow map and darkens what is drawn
// there by the light it misses.
constexpr const char* FLOOR_SHADOW_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vShadowCoord;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vShadowCoord = (uShadowMatrix * vec4(aPosition, 1.0)).xyz;
}
)";

constexpr const char* FLOOR_SHADOW_FRAGMENT = R"(
in vec3 vShadowCoord;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform float uShadowTexel;
out vec4 fragColor;
float LightReaching() {
  vec3 at = vec3(vShadowCoord.xy, min(vShadowCoord.z - uShadowBias, 1.0));
#ifdef SOFT_SHADOWS
  float d = 0.75 * uShadowTexel;
  return 0.25 * (texture(uShadowMap, at + vec3(-d, -d, 0.0)) + texture(uShadowMap, at + vec3(d, -d, 0.0)) +
                 texture(uShadowMap, at + vec3(-d, d, 0.0)) + texture(uShadowMap, at + vec3(d, d, 0.0)));
#else
  return texture(uShadowMap, at);
#endif
}
void main() { fragColor = vec4(0.0, 0.0, 0.0, uShadowStrength * (1.0 - LightReaching())); }
)";

constexpr const char* DEPTH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

constexpr const char* DEPTH_FRAGMENT = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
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

constexpr int SHADOW_MAP_UNIT = 1;

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

void SetColorUniform(int location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
void SetVectorUniform(int location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }
void SetRgbUniform(int location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

/// The upper-left 3x3 of the inverse transpose: turns normals along with a scaled model.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
  const Matrix4x4 m = model.inverse().transpose();
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = m(row, col);
}

void ScissorTo(const Rect& r) {
  glScissor(static_cast<GLint>(std::lround(r.x)), static_cast<GLint>(std::lround(r.y)),
            static_cast<GLsizei>(std::lround(r.width)), static_cast<GLsizei>(std::lround(r.height)));
}

void SetBlending(ShaderKind kind) { glBlendFunc(GL_SRC_ALPHA, kind == ShaderKind::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA); }

/// Two triangles on the floor covering where a caster's box throws its shadow along the light: the
/// box's corners dropped onto the floor, and the rectangle round them.
void AppendFootprint(std::vector<Vec3>& corners, const Mesh& mesh, const Matrix4x4& model, const Vec3& light, float floor) {
  const Bounds& bounds = mesh.bounds();
  float x0 = std::numeric_limits<float>::max(), z0 = x0, x1 = std::numeric_limits<float>::lowest(), z1 = x1;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 local{corner & 1 ? bounds.max().x : bounds.min().x, corner & 2 ? bounds.max().y : bounds.min().y,
                     corner & 4 ? bounds.max().z : bounds.min().z};
    const Vec3 world = model.MultiplyPoint3x4(local);
    const float drop = std::max(world.y - floor, 0.0f) / -light.y;
    const float x = world.x + light.x * drop, z = world.z + light.z * drop;
    x0 = std::min({x0, x, world.x});
    x1 = std::max({x1, x, world.x});
    z0 = std::min({z0, z, world.z});
    z1 = std::max({z1, z, world.z});
  }
  const Vec3 a{x0, floor, z0}, b{x1, floor, z0}, c{x1, floor, z1}, d{x0, floor, z1};
  corners.insert(corners.end(), {a, b, c, a, c, d});
}

} // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(Window& window) {
  Log::Info(TAG, std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  Programs programs{
      .plain = GlShaderProgram::Build("scene", SCENE_VERTEX, PLAIN_FRAGMENT),
      .textured = GlShaderProgram::Build("textured scene", SCENE_VERTEX, TEXTURED_FRAGMENT),
      .depth = GlShaderProgram::Build("shadow depth", DEPTH_VERTEX, DEPTH_FRAGMENT),
      .floorShadow = GlShaderProgram::Build("floor shadow", FLOOR_SHADOW_VERTEX, FLOOR_SHADOW_FRAGMENT),
      .softFloorShadow =
          GlShaderProgram::Build("soft floor shadow", FLOOR_SHADOW_VERTEX, FLOOR_SHADOW_FRAGMENT, "#define SOFT_SHADOWS\n"),
      .plainOverlay = GlShaderProgram::Build("overlay", OVERLAY_VERTEX, PLAIN_FRAGMENT),
      .texturedOverlay = GlShaderProgram::Build("textured overlay", OVERLAY_VERTEX, TEXTURED_FRAGMENT),
      .sceneTarget = GlSceneTarget::Create(),
  };
  if (!programs.plain || !programs.textured || !programs.depth || !programs.floorShadow || !programs.softFloorShadow ||
      !programs.plainOverlay || !programs.texturedOverlay || !programs.sceneTarget)
    return nullptr;
  return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(window, std::move(programs)));
}

GlRenderBackend::SceneProgram::SceneProgram(std::unique_ptr<GlShaderProgram> built)
    : program(std::move(built)),
      model(program->Uniform("uModel")),
      viewProjection(program->Uniform("uViewProjection")),
      normalMatrix(program->Uniform("uNormalMatrix")),
      color(program->Uniform("uColor")),
      lit(program->Uniform("uLit")),
      gloss(program->Uniform("uGloss")),
      lightDirection(program->Uniform("uLightDirection")),
      lightColor(program->Uniform("uLightColor")),
      skyColor(program->Uniform("uSkyColor")),
      groundColor(program->Uniform("uGroundColor")),
      cameraPosition(program->Uniform("uCameraPosition")) {
  program->Use();
  glUniform1i(program->Uniform("uTexture"), 0);
}

GlRenderBackend::FloorShadowProgram::FloorShadowProgram(std::unique_ptr<GlShaderProgram> built)
    : program(std::move(built)),
      viewProjection(program->Uniform("uViewProjection")),
      shadowMatrix(program->Uniform("uShadowMatrix")),
      strength(program->Uniform("uShadowStrength")),
      bias(program->Uniform("uShadowBias")),
      texel(program->Uniform("uShadowTexel")) {
  program->Use();
  glUniform1i(program->Uniform("uShadowMap"), SHADOW_MAP_UNIT);
}

GlRenderBackend::OverlayProgram::OverlayProgram(std::unique_ptr<GlShaderProgram> built)
    : program(std::move(built)),
      projection(program->Uniform("uProjection")) {
  program->Use();
  glUniform1i(program->Uniform("uTexture"), 0);
}

GlRenderBackend::GlRenderBackend(Window& window, Programs programs)
    : _window(window),
      _plain(std::move(programs.plain)),
      _textured(std::move(programs.textured)),
      _depth(std::move(programs.depth)),
      _floorShadow(std::move(programs.floorShadow)),
      _softFloorShadow(std::move(programs.softFloorShadow)),
      _plainOverlay(std::move(programs.plainOverlay)),
      _texturedOverlay(std::move(programs.texturedOverlay)),
      _sceneTarget(std::move(programs.sceneTarget)) {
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
  glGenVertexArrays(1, &_footprintArray);
  glGenBuffers(1, &_footprintVertices);
  glBindVertexArray(_footprintArray);
  glBindBuffer(GL_ARRAY_BUFFER, _footprintVertices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  glBindVertexArray(0);
}

GlRenderBackend::~GlRenderBackend() {
  glDeleteVertexArrays(1, &_overlayArray);
  glDeleteBuffers(1, &_overlayVertices);
  glDeleteBuffers(1, &_overlayIndices);
  glDeleteVertexArrays(1, &_footprintArray);
  glDeleteBuffers(1, &_footprintVertices);
}

void GlRenderBackend::SetQuality(const QualitySettings& settings) {
  _quality = settings;
  _shadowMap.Resize(settings.shadowMapSize);
}

void GlRenderBackend::BeginFrame(int width, int height) {
  _width = width;
  _height = height;
  _screenCleared = false;
  _shadowMapDrawn = false;
  _sceneTarget->Prepare(width, height, _quality.sceneScale, _quality.smoothEdges);
  _sceneResolved = false;
  _sceneTarget->Bind();
}

void GlRenderBackend::ClearScreen() {
  // Deferred from the frame's start: a first camera that clears the whole screen makes it needless.
  if (_screenCleared) return;
  _screenCleared = true;
  glDisable(GL_SCISSOR_TEST);
  const Rect screen = DrawnRect(Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height)));
  glViewport(0, 0, static_cast<GLsizei>(std::lround(screen.width)), static_cast<GLsizei>(std::lround(screen.height)));
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

Rect GlRenderBackend::DrawnRect(const Rect& window) const { return _sceneResolved ? window : _sceneTarget->ToScene(window); }

void GlRenderBackend::ResolveScene() {
  if (_sceneResolved) return;
  ClearScreen();
  _sceneResolved = true;
  if (_sceneTarget->active()) _sceneTarget->Resolve();
}

void GlRenderBackend::DrawPass(const RenderPass& pass) {
  // A pass after the interface (there is none in the game) draws straight into the window.
  if (!_sceneResolved) _sceneTarget->Bind();
  const bool shadowed = DrawShadowMap(pass);
  PreparePass(pass);
  DrawItems(pass, false);
  if (shadowed) DrawFloorShadows(pass);
  DrawItems(pass, true);
}

bool GlRenderBackend::DrawShadowMap(const RenderPass& pass) {
  if (_shadowMap.size() == 0 || pass.light.direction.normalized().y > -0.05f) return false; // none, or light too flat
  if (pass.shadowMapShared && _shadowMapDrawn) return true;
  if (pass.casters.empty()) return false;
  _shadowMapDrawn = true;
  std::vector<GlShadowMap::Sphere> spheres;
  for (const ShadowCaster& caster : pass.casters) spheres.push_back({caster.centre, caster.radius});
  const Matrix4x4 lightClip = _shadowMap.Begin(pass.light.direction, spheres);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE); // thin parts cast from either side
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2);
  _depth.program->Use();
  glUniformMatrix4fv(_depth.viewProjection, 1, GL_FALSE, lightClip.m);
  for (const ShadowCaster& caster : pass.casters) {
    glUniformMatrix4fv(_depth.model, 1, GL_FALSE, caster.model.m);
    glDrawElements(GL_TRIANGLES, _geometry.Bind(*caster.mesh), GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  if (_sceneResolved)
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  else
    _sceneTarget->Bind();
  return true;
}

void GlRenderBackend::DrawFloorShadows(const RenderPass& pass) {
  const Vec3 light = pass.light.direction.normalized();
  std::vector<Vec3> corners;
  for (const ShadowCaster& caster : pass.casters)
    AppendFootprint(corners, *caster.mesh, caster.model, light, pass.light.shadowPlaneHeight);
  // Each floor pixel is darkened once, however many footprints overlap there.
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_BLEND);
  SetBlending(ShaderKind::Transparent);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -2);
  const FloorShadowProgram& program = _quality.softShadows ? _softFloorShadow : _floorShadow;
  program.program->Use();
  const Matrix4x4 viewProjection = pass.projection * pass.view;
  glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.m);
  glUniformMatrix4fv(program.shadowMatrix, 1, GL_FALSE, _shadowMap.worldToTexture().m);
  glUniform1f(program.strength, pass.light.shadowStrength);
  glUniform1f(program.bias, _shadowMap.depthBias());
  glUniform1f(program.texel, 1.0f / static_cast<float>(_shadowMap.size()));
  _shadowMap.Bind(SHADOW_MAP_UNIT);
  glBindVertexArray(_footprintArray);
  glBindBuffer(GL_ARRAY_BUFFER, _footprintVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Vec3)), corners.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  _current = nullptr;
}

void GlRenderBackend::PreparePass(const RenderPass& pass) {
  // A clear without a scissor takes the driver's fast path; a camera covering the screen needs none.
  const bool wholeScreen = pass.viewport == Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height));
  if (!(pass.clearColor && wholeScreen)) ClearScreen();
  _screenCleared = true;
  const Rect viewport = DrawnRect(pass.viewport);
  glViewport(static_cast<GLint>(std::lround(viewport.x)), static_cast<GLint>(std::lround(viewport.y)),
             static_cast<GLsizei>(std::lround(viewport.width)), static_cast<GLsizei>(std::lround(viewport.height)));
  if (wholeScreen) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    glEnable(GL_SCISSOR_TEST);
    ScissorTo(viewport);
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
  // Sky light from above, less of it bounced up from the ground: shapes read even out of the sun.
  const Color sky = pass.light.ambient * SKY_SHARE, ground = pass.light.ambient * GROUND_SHARE;
  for (SceneProgram* scene : {&_plain, &_textured}) {
    scene->program->Use();
    glUniformMatrix4fv(scene->viewProjection, 1, GL_FALSE, viewProjection.m);
    SetVectorUniform(scene->lightDirection, towardsLight);
    SetRgbUniform(scene->lightColor, light);
    SetRgbUniform(scene->skyColor, sky);
    SetRgbUniform(scene->groundColor, ground);
    SetVectorUniform(scene->cameraPosition, pass.cameraPosition);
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
    DrawMesh(item);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderBackend::DrawMesh(const DrawItem& item) {
  const Material& material = *item.material;
  const std::shared_ptr<const Texture2D>& texture = material.mainTexture;
  SceneProgram& scene = texture ? _textured : _plain;
  if (&scene != _current) {
    scene.program->Use();
    _current = &scene;
  }
  const bool lit = material.shader() == ShaderKind::Lit;
  // Meshes wind clockwise seen from the front; a mirroring model turns them over.
  glFrontFace(item.model.determinant() < 0 ? GL_CCW : GL_CW);
  glUniformMatrix4fv(scene.model, 1, GL_FALSE, item.model.m);
  if (lit) {
    float normalMatrix[9];
    NormalMatrix(item.model, normalMatrix);
    glUniformMatrix3fv(scene.normalMatrix, 1, GL_FALSE, normalMatrix);
  }
  Color color = material.drawColor();
  color.a *= item.opacity;
  SetColorUniform(scene.color, color);
  glUniform1f(scene.lit, lit ? 1.0f : 0.0f);
  glUniform1f(scene.gloss, material.gloss);
  if (texture) _textures.Bind(texture);
  const int indexCount = _geometry.Bind(*item.mesh);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlRenderBackend::DrawOverlay(const DrawList2D& overlay) {
  ResolveScene();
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
  ResolveScene();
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
  ResolveScene();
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
