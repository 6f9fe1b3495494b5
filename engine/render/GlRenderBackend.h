#pragma once

#include "engine/render/GlGeometryCache.h"
#include "engine/render/GlSceneTarget.h"
#include "engine/render/GlShaderProgram.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQuality.h"

#include <memory>

namespace vb {

class Mesh;
class Window;
struct Color;
struct Matrix4x4;
struct Texture2D;
struct DrawItem;

/// Draws with OpenGL 3.3 core into a window's back buffer: lit, unlit and blended meshes, the casters'
/// shadows on the floor through a shadow map, an edge-smoothing pass, and the interface overlay in
/// screen pixels. The quality settings choose what of that is done.
class GlRenderBackend final : public RenderBackend {
public:
  /// Sets up the shaders in the window's context; null (with the reason in the log) when that fails.
  static std::unique_ptr<GlRenderBackend> Create(Window& window);
  ~GlRenderBackend() override;

  /// Allocates (or frees) the smoothing buffers and the shadow map the settings ask for.
  void SetQuality(const QualitySettings& settings) override;
  /// Starts a frame; the back buffer is cleared before anything that does not cover it all.
  void BeginFrame(int width, int height) override;
  /// The casters into the shadow map, opaque items near to far, the shadows on the floor, then the
  /// blended items far to near.
  void DrawPass(const RenderPass& pass) override;
  /// Blended quads in screen pixels, clipped per command; never culled.
  void DrawOverlay(const DrawList2D& overlay) override;
  /// Reads the back buffer (before the swap).
  bool ReadPixels(const Rect& pixels, PixelImage& image) override;
  /// Swaps the window's buffers and frees uploads nothing uses any more.
  void Present() override;

private:
  /// Shares of the ambient light coming from the sky above and the ground below.
  static constexpr float SKY_SHARE = 1.1f, GROUND_SHARE = 0.6f;

  /// A scene program and its uniforms; one samples a texture, one does not.
  struct SceneProgram {
    explicit SceneProgram(std::unique_ptr<GlShaderProgram> built);
    std::unique_ptr<GlShaderProgram> program;
    int model, viewProjection, normalMatrix, color, lit, gloss, lightDirection, lightColor, skyColor, groundColor, cameraPosition;
  };
  /// A program darkening the floor where the shadow map says the light is blocked.
  struct FloorShadowProgram {
    explicit FloorShadowProgram(std::unique_ptr<GlShaderProgram> built);
    std::unique_ptr<GlShaderProgram> program;
    int viewProjection, shadowMatrix, strength, bias, texel;
  };
  /// An overlay program and its projection uniform.
  struct OverlayProgram {
    explicit OverlayProgram(std::unique_ptr<GlShaderProgram> built);
    std::unique_ptr<GlShaderProgram> program;
    int projection;
  };
  /// What is built before the backend exists.
  struct Programs {
    std::unique_ptr<GlShaderProgram> plain, textured, depth, floorShadow, softFloorShadow, plainOverlay, texturedOverlay;
    std::unique_ptr<GlSceneTarget> sceneTarget;
  };

  GlRenderBackend(Window& window, Programs programs);
  void ClearScreen();
  /// A window rectangle where it lies in the buffer the scene is being drawn into.
  Rect DrawnRect(const Rect& window) const;
  void ResolveScene();
  bool DrawShadowMap(const RenderPass& pass);
  void DrawFloorShadows(const RenderPass& pass);
  void PreparePass(const RenderPass& pass);
  void DrawItems(const RenderPass& pass, bool blended);
  void DrawMesh(const DrawItem& item);
  void UploadOverlay(const DrawList2D& overlay);
  void ReportErrors();

  Window& _window;
  SceneProgram _plain;
  SceneProgram _textured;
  SceneProgram* _current = nullptr; ///< the scene program in use
  SceneProgram _depth;              ///< draws casters into the shadow map
  FloorShadowProgram _floorShadow;
  FloorShadowProgram _softFloorShadow;
  OverlayProgram _plainOverlay;
  OverlayProgram _texturedOverlay;
  std::unique_ptr<GlSceneTarget> _sceneTarget;
  GlGeometryCache _geometry;
  GlTextureCache _textures;
  GlShadowMap _shadowMap;
  QualitySettings _quality;
  unsigned int _overlayArray = 0;
  unsigned int _overlayVertices = 0;
  unsigned int _overlayIndices = 0;
  unsigned int _footprintArray = 0; ///< the floor under the casters
  unsigned int _footprintVertices = 0;
  int _width = 0;
  int _height = 0;
  int _errorsReported = 0;
  bool _screenCleared = false;  ///< this frame
  bool _sceneResolved = false;  ///< this frame: the scene is in the back buffer
  bool _shadowMapDrawn = false; ///< this frame: a pass drew the shadow map, which passes sharing it use
};

} // namespace vb
