#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vb {

/// A picture held in memory that the renderer uploads when its version changes (glyph atlases,
/// icons, decoded downloads). Alpha8 pictures draw as coverage masks tinted by the vertex colour.
struct Texture2D {
  enum class Format { Alpha8, Rgba8 };
  int width = 0;
  int height = 0;
  Format format = Format::Rgba8;
  std::vector<uint8_t> pixels; ///< rows bottom to top, tightly packed
  /// Paints the pixels into the buffer it is given at each upload, for pictures drawn in code that keep no
  /// copy of their own (a run that draws nothing never paints them); unset when `pixels` holds them.
  std::function<void(std::vector<uint8_t>&)> paint;
  uint64_t version = 1; ///< bump after changing pixels
  bool smooth = true;   ///< linear filtering (false: nearest)
  bool mipmaps = false; ///< smooth pictures also read from smaller copies where they shrink on screen (no shimmer afar)
};

/// One vertex of the 2D overlay: screen pixels (origin bottom-left), texture coordinates, colour.
struct Vertex2D {
  Vec2 position;
  Vec2 uv;
  Color color;
};

/// A run of triangles drawn with one texture (null: plain colour) inside a clip rectangle.
struct DrawCommand2D {
  std::shared_ptr<const Texture2D> texture;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  Rect clip; ///< screen pixels; zero size means no clipping
};

/// The interface's triangles for one frame, in drawing order (later on top). The UI fills it after
/// layout; the renderer draws it over the scene and clears it.
class DrawList2D {
public:
  /// Appends a quad given by its lower-left and upper-right corners and texture coordinates.
  void AddQuad(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax, const Color& color,
               std::shared_ptr<const Texture2D> texture = nullptr, const Rect& clip = {});
  /// Appends a quad with four free corners (counter-clockwise from lower-left), for rotated or scaled widgets.
  void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color& color,
               std::shared_ptr<const Texture2D> texture = nullptr, const Rect& clip = {});
  void Clear();

  const std::vector<Vertex2D>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }
  const std::vector<DrawCommand2D>& commands() const { return _commands; }

private:
  std::vector<Vertex2D> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<DrawCommand2D> _commands;
};

} // namespace vb
