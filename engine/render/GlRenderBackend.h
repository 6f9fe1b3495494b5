#pragma once

#include "engine/render/GlGeometryCache.h"
#include "engine/render/GlShaderProgram.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/RenderBackend.h"

#include <memory>

namespace vb {

class Mesh;
class Window;
struct Color;
struct Matrix4x4;
struct Texture2D;

/// Draws with OpenGL 3.3 core into a window's back buffer: lit, unlit and blended meshes, planar
/// shadows through the stencil buffer, and the interface overlay in screen pixels.
class GlRenderBackend final : public RenderBackend {
public:
  /// Sets up the shaders in the window's context; null (with the reason in the log) when that fails.
  static std::unique_ptr<GlRenderBackend> Create(Window& window);
  ~GlRenderBackend() override;

  /// Starts a frame; the back buffer is cleared before anything that does not cover it all.
  void BeginFrame(int width, int height) override;
  /// Opaque items near to far, then the planar shadows, then the blended items far to near.
  void DrawPass(const RenderPass& pass) override;
  /// Blended quads in screen pixels, clipped per command; never culled.
  void DrawOverlay(const DrawList2D& overlay) override;
  /// Reads the back buffer (before the swap).
  bool ReadPixels(const Rect& pixels, PixelImage& image) override;
  /// Swaps the window's buffers and frees uploads nothing uses any more.
  void Present() override;

private:
  /// A scene program and its uniforms; one samples a texture, one does not.
  struct SceneProgram {
    explicit SceneProgram(std::unique_ptr<GlShaderProgram> built);
    std::unique_ptr<GlShaderProgram> program;
    int model, viewProjection, normalMatrix, color, lit, lightDirection, lightColor, ambient;
  };

  /// An overlay program and its projection uniform.
  struct OverlayProgram {
    explicit OverlayProgram(std::unique_ptr<GlShaderProgram> built);
    std::unique_ptr<GlShaderProgram> program;
    int projection;
  };
  /// The untextured and textured flavours of one kind of program.
  struct ProgramPair {
    std::unique_ptr<GlShaderProgram> plain;
    std::unique_ptr<GlShaderProgram> textured;
  };

  GlRenderBackend(Window& window, ProgramPair scene, ProgramPair overlay);
  void ClearScreen();
  void PreparePass(const RenderPass& pass);
  void DrawItems(const RenderPass& pass, bool blended);
  void DrawShadows(const RenderPass& pass);
  void DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Color& color, const std::shared_ptr<const Texture2D>& texture,
                bool lit);
  void UploadOverlay(const DrawList2D& overlay);
  void ReportErrors();

  Window& _window;
  SceneProgram _plain;
  SceneProgram _textured;
  SceneProgram* _current = nullptr; ///< the scene program in use
  OverlayProgram _plainOverlay;
  OverlayProgram _texturedOverlay;
  GlGeometryCache _geometry;
  GlTextureCache _textures;
  unsigned int _overlayArray = 0;
  unsigned int _overlayVertices = 0;
  unsigned int _overlayIndices = 0;
  int _width = 0;
  int _height = 0;
  int _errorsReported = 0;
  bool _screenCleared = false; ///< this frame
};

} // namespace vb
