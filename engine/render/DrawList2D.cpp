#include "engine/render/DrawList2D.h"

namespace vb {

void DrawList2D::AddQuad(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax, const Color& color,
                         std::shared_ptr<const Texture2D> texture, const Rect& clip) {
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  AddQuad(corners, uvs, color, std::move(texture), clip);
}

void DrawList2D::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color& color,
                         std::shared_ptr<const Texture2D> texture, const Rect& clip) {
  // Consecutive quads with the same texture and clip share one command.
  if (_commands.empty() || _commands.back().texture != texture || !(_commands.back().clip == clip))
    _commands.push_back({std::move(texture), static_cast<uint32_t>(_indices.size()), 0, clip});
  const auto base = static_cast<uint32_t>(_vertices.size());
  for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], uvs[i], color});
  // Counter-clockwise in a y-up frame, so back-face culling keeps them.
  for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + index);
  _commands.back().indexCount += 6;
}

void DrawList2D::Clear() {
  _vertices.clear();
  _indices.clear();
  _commands.clear();
}

} // namespace vb
