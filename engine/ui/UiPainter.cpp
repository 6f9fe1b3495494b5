#include "engine/ui/UiPainter.h"

#include "engine/ui/Font.h"

#include <cmath>
#include <utility>

namespace vb {
namespace {

/// Plain quads sample the white block of the glyph atlas, so they batch with text.
void ResolvePlain(std::shared_ptr<const Texture2D>& texture, Vec2 (&uvs)[4]) {
  if (texture) return;
  Font& font = Font::Default();
  texture = font.pages().front();
  for (Vec2& uv : uvs) uv = font.whiteUv();
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::fmax(1.0f, std::fabs(b)); }

} // namespace

void UiPainter::Begin(const Matrix4x4& localToWorld, float alpha, float canvasScale) {
  _localToWorld = localToWorld;
  _alpha = alpha;
  _canvasScale = canvasScale;
  _atRest = Near(localToWorld(0, 0), canvasScale) && Near(localToWorld(1, 1), canvasScale) && Near(localToWorld(0, 1), 0) &&
            Near(localToWorld(1, 0), 0);
}

void UiPainter::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color& color,
                        const std::shared_ptr<const Texture2D>& texture) {
  Vec2 screen[4];
  Vec2 coords[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
  for (int i = 0; i < 4; ++i) screen[i] = Vec2(_localToWorld.MultiplyPoint3x4(Vec3(corners[i])));
  // The renderer culls clockwise triangles; mirrored or hand-made quads are turned round.
  const float area =
      (screen[2].x - screen[0].x) * (screen[3].y - screen[1].y) - (screen[3].x - screen[1].x) * (screen[2].y - screen[0].y);
  if (area < 0) {
    std::swap(screen[1], screen[3]);
    std::swap(coords[1], coords[3]);
  }
  std::shared_ptr<const Texture2D> used = texture;
  ResolvePlain(used, coords);
  Color tinted = color;
  tinted.a *= _alpha;
  _list.AddQuad(screen, coords, tinted, std::move(used));
}

void UiPainter::AddRect(const Rect& rect, const Rect& uv, const Color& color, const std::shared_ptr<const Texture2D>& texture) {
  const Vec2 corners[4] = {
      {rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMin()}, {rect.xMax(), rect.yMax()}, {rect.xMin(), rect.yMax()}};
  const Vec2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
  AddQuad(corners, uvs, color, texture);
}

void UiPainter::AddScreenRect(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax, const Color& color,
                              const std::shared_ptr<const Texture2D>& texture) {
  Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  std::shared_ptr<const Texture2D> used = texture;
  ResolvePlain(used, uvs);
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  Color tinted = color;
  tinted.a *= _alpha;
  _list.AddQuad(corners, uvs, tinted, std::move(used));
}

} // namespace vb
