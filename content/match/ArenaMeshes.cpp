/*
 * Builds meshes and a texture as plain vertex, index and pixel arrays. Geometry is added to a
 * growing mesh by noting its vertex count first and offsetting the new indices by it, so earlier
 * pieces stay valid. Append, Markings::Finish and SkyDome end with MarkChanged; AppendPart,
 * NetPanel and the free Quad do not, so their caller makes that call once after the last piece.
 * Markings gathers floor quads at height zero until Finish hands out a copy at the wanted height.
 */
#include "content/match/ArenaMeshes.h"

#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ArenaMeshes {
namespace {

// Clamping comes first so out-of-range colours saturate instead of wrapping in the cast; 0.5 gives
// 127.5, rounded to 128.
uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(vb::Mathf::Clamp01(value) * 255.0f)); }

// Pixels lie row by row, four bytes each: in a picture 48 wide, (2, 1) starts at (48 + 2) * 4 =
// 200. There is no range check, so x and y must lie inside the picture.
void PutPixel(vb::Texture2D& picture, int x, int y, const vb::Color& color) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
  picture.pixels[at] = Byte(color.r);
  picture.pixels[at + 1] = Byte(color.g);
  picture.pixels[at + 2] = Byte(color.b);
  picture.pixels[at + 3] = Byte(color.a);
}

std::shared_ptr<vb::Texture2D> Picture(int width, int height, bool smooth) {
  auto picture = std::make_shared<vb::Texture2D>();
  picture->width = width;
  picture->height = height;
  picture->smooth = smooth;
  picture->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  return picture;
}

vb::Vec3 OnCircle(const vb::Vec3& centre, float radius, float headingDeg) {
  const float a = headingDeg * vb::Mathf::Deg2Rad;
  return {centre.x + std::sin(a) * radius, centre.y, centre.z + std::cos(a) * radius};
}

} // namespace

// Every step is reversible, so different inputs never give the same result; 0 maps to 0.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

void AppendPart(vb::Mesh& into, const vb::Mesh& part, const vb::Vec3& position, const vb::Quat& rotation, const vb::Color& tint) {
  const auto first = static_cast<uint32_t>(into.vertices.size());
  // Pads lists shorter than the vertex list, since a mesh may come without colours, normals or
  // uvs; otherwise the new entries would land on older vertices.
  into.colors.resize(into.vertices.size(), vb::Color::white());
  into.normals.resize(into.vertices.size(), vb::Vec3::up());
  into.uvs.resize(into.vertices.size());
  // `part` must not be `into` itself: the loop's end would move away with each push.
  for (size_t k = 0; k < part.vertices.size(); ++k) {
    into.vertices.push_back(position + rotation * part.vertices[k]);
    into.normals.push_back(rotation * (k < part.normals.size() ? part.normals[k] : vb::Vec3::up()));
    into.uvs.push_back(k < part.uvs.size() ? part.uvs[k] : vb::Vec2());
    into.colors.push_back((k < part.colors.size() ? part.colors[k] : vb::Color::white()) * tint);
  }
  for (uint32_t index : part.indices) into.indices.push_back(first + index);
}

void Append(vb::Mesh& into, const vb::Mesh& part, const vb::Vec3& position, const vb::Quat& rotation, const vb::Color& tint) {
  AppendPart(into, part, position, rotation, tint);
  into.MarkChanged();
}

void Markings::Quad(const vb::Vec3& a, const vb::Vec3& b, const vb::Vec3& c, const vb::Vec3& d) {
  const auto first = static_cast<uint32_t>(_mesh.vertices.size());
  for (const vb::Vec3& p : {a, b, c, d}) {
    _mesh.vertices.push_back({p.x, 0, p.z});
    _mesh.normals.push_back(vb::Vec3::up());
  }
  // Front faces wind clockwise seen from above; turn the quad over when it came the other way.
  const bool up = vb::Vec3::Cross(b - a, c - a).y > 0;
  // Both orders split the quad along a-c; the second swaps two corners of each triangle. For a
  // (0,0), b (0,1), c (1,1) in x and z the cross product's y is 1, so the first order is used.
  const std::array<uint32_t, 6> order =
      up ? std::array<uint32_t, 6>{0, 1, 2, 0, 2, 3} : std::array<uint32_t, 6>{0, 2, 1, 0, 3, 2};
  for (uint32_t k : order) _mesh.indices.push_back(first + k);
}

void Markings::Line(const vb::Vec3& a, const vb::Vec3& b, float width) {
  const vb::Vec3 along = vb::Vec3(b.x - a.x, 0, b.z - a.z).normalized();
  // `along` turned a quarter in the floor plane: a line along +z with width 0.4 gets side (0.2, 0,
  // 0). The ends are cut square at a and b.
  const vb::Vec3 side = vb::Vec3(along.z, 0, -along.x) * (width * 0.5f);
  Quad(a - side, b - side, b + side, a + side);
}

void Markings::Arc(const vb::Vec3& centre, float radius, float fromDeg, float toDeg, float width) {
  // One step per 6 degrees at most, and at least two: 90 degrees gives 15 quads, a full circle 60.
  // A sweep may run backwards, because Quad corrects the winding.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(toDeg - fromDeg) / 6.0f)));
  for (int k = 0; k < steps; ++k) {
    const float a0 = vb::Mathf::Lerp(fromDeg, toDeg, static_cast<float>(k) / static_cast<float>(steps));
    const float a1 = vb::Mathf::Lerp(fromDeg, toDeg, static_cast<float>(k + 1) / static_cast<float>(steps));
    const float inner = radius - width * 0.5f, outer = radius + width * 0.5f;
    Quad(OnCircle(centre, inner, a0), OnCircle(centre, outer, a0), OnCircle(centre, outer, a1), OnCircle(centre, inner, a1));
  }
}

// A ring centred at half the radius and as wide as the radius reaches from 0 to `radius`, which
// fills the disc.
void Markings::Spot(const vb::Vec3& centre, float radius) { Arc(centre, radius * 0.5f, 0, 360, radius); }

std::shared_ptr<vb::Mesh> Markings::Finish(float y) {
  // A copy, so more lines can be added afterwards and Finish called again without touching meshes
  // already handed out.
  auto mesh = std::make_shared<vb::Mesh>(_mesh);
  for (vb::Vec3& v : mesh->vertices) v.y = y;
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<vb::Mesh> SkyDome(float radius, const vb::Color& horizon, const vb::Color& glow, const vb::Color& zenith) {
  constexpr int SLICES = 32;
  // Elevations in degrees and their colours: a bright band over the horizon, then the deep sky.
  const std::array<float, 5> elevations{-20, 0, 8, 35, 90};
  // The horizon colour appears twice to stay constant from 20 degrees below the horizon up to it.
  const std::array<vb::Color, 5> colors{horizon, horizon, glow, vb::Color::Lerp(glow, zenith, 0.7f), zenith};
  auto mesh = std::make_shared<vb::Mesh>();
  for (size_t ring = 0; ring < elevations.size(); ++ring)
    for (int s = 0; s <= SLICES; ++s) {
      const float heading = 360.0f * static_cast<float>(s) / SLICES;
      const float up = elevations[ring] * vb::Mathf::Deg2Rad;
      const vb::Vec3 flat = OnCircle(vb::Vec3::zero(), std::cos(up) * radius, heading);
      mesh->vertices.push_back({flat.x, std::sin(up) * radius, flat.z});
      mesh->normals.push_back(vb::Vec3::up());
      mesh->colors.push_back(colors[ring]);
    }
  // Seen from inside, so the quads wind the other way round.
  for (uint32_t ring = 0; ring + 1 < elevations.size(); ++ring)
    for (uint32_t s = 0; s < SLICES; ++s) {
      // For ring 1, slice 0: a = 33, b = 34, c = 66, d = 67, with c and d on the ring above.
      const uint32_t a = ring * (SLICES + 1) + s, b = a + 1, c = a + SLICES + 1, d = c + 1;
      mesh->indices.insert(mesh->indices.end(), {a, c, d, a, d, b});
    }
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<vb::Texture2D> NetGrid(int cells) {
  constexpr int CELL = 16;
  auto picture = Picture(cells * CELL, cells * CELL, true);
  picture->mipmaps = true;
  for (int y = 0; y < picture->height; ++y)
    for (int x = 0; x < picture->width; ++x) {
      // Distance in pixels to the nearest strand, strands on the cell edges, softened over a pixel.
      const float dx = std::abs(static_cast<float>((x + CELL / 2) % CELL - CELL / 2) + 0.5f);
      const float dy = std::abs(static_cast<float>((y + CELL / 2) % CELL - CELL / 2) + 0.5f);
      // A distance of 0.5 gives full strength, 1.5 gives 0.1 and 2.5 gives none.
      const float strand = vb::Mathf::Clamp01(1.6f - std::min(dx, dy));
      // The colour is the same everywhere and only alpha varies, so filtering and mipmaps do not
      // darken the strands' edges.
      PutPixel(*picture, x, y, {0.92f, 0.93f, 0.95f, 0.03f + 0.9f * strand});
    }
  return picture;
}

void NetPanel(vb::Mesh& into, const vb::Vec3& centre, const vb::Vec3& u, const vb::Vec3& v) {
  constexpr float TILE = 1.5f;
  // Rounds to whole tiles and stretches them to fit: a `u` of length 5 spans 10 units, giving 7
  // tiles of about 1.43. `u` and `v` must be perpendicular, because Quad derives its sideways
  // direction from the normal and `v`.
  const int across = std::max(1, static_cast<int>(std::lround(2 * u.magnitude() / TILE)));
  const int up = std::max(1, static_cast<int>(std::lround(2 * v.magnitude() / TILE)));
  const vb::Vec3 normal = vb::Vec3::Cross(u, v).normalized();
  const vb::Vec3 stepU = u * (2.0f / static_cast<float>(across)), stepV = v * (2.0f / static_cast<float>(up));
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < up; ++j) {
      const vb::Vec3 tile = centre - u - v + stepU * (static_cast<float>(i) + 0.5f) + stepV * (static_cast<float>(j) + 0.5f);
      for (float face : {-1.0f, 1.0f})
        Quad(into, tile, stepU.magnitude() * 0.5f, stepV * 0.5f, normal * face, vb::Color::white());
    }
}

void Quad(vb::Mesh& into, const vb::Vec3& centre, float halfWidth, const vb::Vec3& up, const vb::Vec3& normal,
          const vb::Color& color, const vb::Vec2& uvMin, const vb::Vec2& uvMax) {
  // `up` keeps its length as the half height, while the sideways vector is normalised and scaled.
  // Swapping the order of the cross product would turn the winding away from `normal`.
  const vb::Vec3 right = vb::Vec3::Cross(normal, up).normalized() * halfWidth;
  const auto first = static_cast<uint32_t>(into.vertices.size());
  const vb::Vec3 corners[] = {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
  const vb::Vec2 uvs[] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
  for (int k = 0; k < 4; ++k) {
    // All four lists grow together without padding, so they must already be equally long in
    // `into`.
    into.vertices.push_back(corners[k]);
    into.normals.push_back(normal);
    into.uvs.push_back(uvs[k]);
    into.colors.push_back(color);
  }
  into.indices.insert(into.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

} // namespace ArenaMeshes
