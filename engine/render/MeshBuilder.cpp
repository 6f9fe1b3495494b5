#include "engine/render/MeshBuilder.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace vb {
namespace {

struct SurfacePoint {
  Vec3 position;
  Vec3 normal;
};

/// Where a point of a flat face ends up on the finished surface.
using Shape = std::function<SurfacePoint(const Vec3& flatPoint, const Vec3& faceNormal)>;

uint32_t AddVertex(Mesh& mesh, const Vec3& position, const Vec3& normal, const Vec2& uv) {
  mesh.vertices.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
  return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }

/// A quad given by its corners clockwise from the lower-left, as seen from its front.
void AddQuad(Mesh& mesh, uint32_t lowerLeft, uint32_t upperLeft, uint32_t upperRight, uint32_t lowerRight) {
  AddTriangle(mesh, lowerLeft, upperLeft, upperRight);
  AddTriangle(mesh, lowerLeft, upperRight, lowerRight);
}

/// Grid quads over vertices numbered first + i * rows + j, where i runs to the viewer's right and j up.
void AddGridQuads(Mesh& mesh, uint32_t first, int columns, int rows) {
  for (int i = 0; i + 1 < columns; ++i)
    for (int j = 0; j + 1 < rows; ++j) {
      const auto at = [&](int c, int r) { return first + static_cast<uint32_t>(c * rows + r); };
      AddQuad(mesh, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    }
}

using Offsets = std::function<std::vector<float>(float half)>;

float Along(const Vec3& axis, const Vec3& half) { return std::abs(Vec3::Dot(axis, half)); }

/// One side of a box of half-size `half`: the face with outward normal n, gridded by `offsets` along its
/// right (u) and up (v) axes as seen from outside, each point placed by `shape`.
void AddBoxFace(Mesh& mesh, const Vec3& n, const Vec3& half, const Offsets& offsets, const Shape& shape) {
  const Vec3 v = std::abs(n.y) > 0.5f ? Vec3::forward() : Vec3::up();
  const Vec3 u = Vec3::Cross(n, v); // so that Cross(u, v) looks into the face: clockwise from outside
  const std::vector<float> us = offsets(Along(u, half)), vs = offsets(Along(v, half));
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < us.size(); ++i)
    for (size_t j = 0; j < vs.size(); ++j) {
      const SurfacePoint p = shape(n * Along(n, half) + u * us[i] + v * vs[j], n);
      const Vec2 uv{static_cast<float>(i) / static_cast<float>(us.size() - 1),
                    static_cast<float>(j) / static_cast<float>(vs.size() - 1)};
      AddVertex(mesh, p.position, p.normal, uv);
    }
  AddGridQuads(mesh, first, static_cast<int>(us.size()), static_cast<int>(vs.size()));
}

void AddBoxFaces(Mesh& mesh, const Vec3& half, const Offsets& offsets, const Shape& shape) {
  for (const Vec3& n : {Vec3::right(), Vec3::left(), Vec3::up(), Vec3::down(), Vec3::forward(), Vec3::back()})
    AddBoxFace(mesh, n, half, offsets, shape);
}

SurfacePoint FlatPoint(const Vec3& p, const Vec3& n) { return {p, n}; }

/// Evenly spaced offsets from -half to half.
Offsets EvenOffsets(int steps) {
  return [steps](float half) {
    std::vector<float> offsets;
    for (int k = 0; k <= steps; ++k) offsets.push_back(-half + 2 * half * static_cast<float>(k) / static_cast<float>(steps));
    return offsets;
  };
}

/// Offsets from -half to half: `segments` steps through each rounded band and one across the flat middle.
std::vector<float> RoundedOffsets(float half, float radius, int segments) {
  std::vector<float> offsets;
  const float flat = half - radius;
  for (int k = 0; k <= segments; ++k) offsets.push_back(-half + radius * static_cast<float>(k) / static_cast<float>(segments));
  if (flat > 0) offsets.push_back(flat);
  for (int k = 1; k <= segments; ++k) offsets.push_back(flat + radius * static_cast<float>(k) / static_cast<float>(segments));
  return offsets;
}

Vec3 OnCircle(float radius, float angle, float y) { return {radius * std::sin(angle), y, radius * std::cos(angle)}; }

float SliceAngle(int k, int segments) { return 2 * Mathf::PI * static_cast<float>(k) / static_cast<float>(segments); }

/// A cylindrical wall between two heights; outward faces away from the axis, else towards it.
void AddWall(Mesh& mesh, float radius, float y0, float y1, int segments, bool outward) {
  // Seen from outside, the viewer's right runs against the turn from +z towards +x.
  const float turn = outward ? -1.0f : 1.0f;
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const float angle = turn * SliceAngle(i, segments);
    const Vec3 radial = OnCircle(1, angle, 0);
    const Vec3 normal = outward ? radial : -radial;
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    AddVertex(mesh, OnCircle(radius, angle, y0), normal, {u, 0});
    AddVertex(mesh, OnCircle(radius, angle, y1), normal, {u, 1});
  }
  AddGridQuads(mesh, first, segments + 1, 2);
}

/// The texture coordinate of a point of a flat round shape of this radius (the square around it).
Vec2 DiscUv(const Vec3& p, float radius) { return {p.x / (2 * radius) + 0.5f, p.z / (2 * radius) + 0.5f}; }

/// The angle of rim point i, turning clockwise as seen from the side the face looks to.
float FacingAngle(int i, int segments, bool up) {
  // Seen from above, turning from +z towards +x runs clockwise; from below it runs the other way.
  return (up ? 1.0f : -1.0f) * SliceAngle(i, segments);
}

/// A flat band between two radii at height y, facing up or down.
void AddAnnulus(Mesh& mesh, float innerRadius, float outerRadius, float y, int segments, bool up) {
  const Vec3 normal = up ? Vec3::up() : Vec3::down();
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const float angle = FacingAngle(i, segments, up);
    const Vec3 inner = OnCircle(innerRadius, angle, y), outer = OnCircle(outerRadius, angle, y);
    AddVertex(mesh, inner, normal, DiscUv(inner, outerRadius));
    AddVertex(mesh, outer, normal, DiscUv(outer, outerRadius));
  }
  AddGridQuads(mesh, first, segments + 1, 2);
}

/// A flat disc at height y as a fan round its centre, facing up or down; returns the centre's index.
uint32_t AddDisc(Mesh& mesh, float radius, float y, int segments, bool up) {
  const Vec3 normal = up ? Vec3::up() : Vec3::down();
  const uint32_t centre = AddVertex(mesh, {0, y, 0}, normal, {0.5f, 0.5f});
  for (int i = 0; i <= segments; ++i) {
    const Vec3 rim = OnCircle(radius, FacingAngle(i, segments, up), y);
    AddVertex(mesh, rim, normal, DiscUv(rim, radius));
  }
  for (uint32_t i = 1; i <= static_cast<uint32_t>(segments); ++i) AddTriangle(mesh, centre, centre + i, centre + i + 1);
  return centre;
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
  mesh->MarkChanged();
  return mesh;
}

} // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(const Vec3& size) {
  auto mesh = std::make_shared<Mesh>();
  AddBoxFaces(*mesh, size * 0.5f, EvenOffsets(1), FlatPoint);
  return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::RoundedBox(const Vec3& size, float radius, int segments) {
  const Vec3 half = size * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  segments = std::max(segments, 1);
  auto mesh = std::make_shared<Mesh>();
  const Vec3 inner = half - Vec3::one() * r;
  // Each point of the plain box is pulled onto the rounded hull: the nearest point of the inner box
  // plus `r` along the way out.
  const Shape rounded = [inner, r](const Vec3& p, const Vec3& n) {
    const Vec3 core = Vec3::Max(-inner, Vec3::Min(inner, p));
    const Vec3 out = (p - core).normalized();
    const Vec3 normal = out == Vec3::zero() ? n : out;
    return SurfacePoint{core + normal * r, normal};
  };
  AddBoxFaces(
      *mesh, half, [r, segments](float h) { return RoundedOffsets(h, r, segments); }, rounded);
  return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i <= segments; ++i) {
    const float angle = -SliceAngle(i, segments); // the viewer's right, seen from outside
    for (int j = 0; j <= rings; ++j) {
      const float latitude = Mathf::PI * (static_cast<float>(j) / static_cast<float>(rings) - 0.5f);
      const Vec3 normal = OnCircle(std::cos(latitude), angle, std::sin(latitude));
      AddVertex(*mesh, normal * radius, normal,
                {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j) / static_cast<float>(rings)});
    }
  }
  AddGridQuads(*mesh, 0, segments + 1, rings + 1);
  return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto mesh = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  AddWall(*mesh, radius, -h, h, segments, true);
  AddDisc(*mesh, radius, h, segments, true);
  AddDisc(*mesh, radius, -h, segments, false);
  return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Ring(float innerRadius, float outerRadius, float height, int segments) {
  segments = std::max(segments, 3);
  auto mesh = std::make_shared<Mesh>();
  const float h = std::max(height, 0.0f) * 0.5f;
  AddAnnulus(*mesh, innerRadius, outerRadius, h, segments, true);
  if (height > 0) {
    AddAnnulus(*mesh, innerRadius, outerRadius, -h, segments, false);
    AddWall(*mesh, outerRadius, -h, h, segments, true);
    AddWall(*mesh, innerRadius, -h, h, segments, false);
  }
  return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  auto mesh = std::make_shared<Mesh>();
  AddBoxFace(*mesh, Vec3::up(), {width * 0.5f, 0, depth * 0.5f}, EvenOffsets(subdivisions), FlatPoint);
  return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Arrow(float length, float width, float thickness) {
  auto mesh = std::make_shared<Mesh>();
  const float headHalf = width * 0.5f, shaftHalf = width * 0.2f, headStart = length * 0.55f;
  // The outline in the xz plane, clockwise seen from above, starting at the tip.
  const std::vector<Vec2> outline = {{0, length},     {headHalf, headStart},   {shaftHalf, headStart}, {shaftHalf, 0},
                                     {-shaftHalf, 0}, {-shaftHalf, headStart}, {-headHalf, headStart}};
  const auto point = [&](size_t k, float y) { return Vec3(outline[k].x, y, outline[k].y); };
  const auto uvOf = [&](size_t k) { return Vec2(outline[k].x / width + 0.5f, outline[k].y / length); };
  for (const bool up : {true, false}) {
    const float y = up ? thickness : 0.0f;
    const auto first = static_cast<uint32_t>(mesh->vertices.size());
    for (size_t k = 0; k < outline.size(); ++k) AddVertex(*mesh, point(k, y), up ? Vec3::up() : Vec3::down(), uvOf(k));
    const auto at = [first](uint32_t k) { return first + k; };
    if (up) {
      AddTriangle(*mesh, at(0), at(1), at(6));
      AddQuad(*mesh, at(4), at(5), at(2), at(3));
    } else {
      AddTriangle(*mesh, at(0), at(6), at(1));
      AddQuad(*mesh, at(3), at(2), at(5), at(4));
    }
  }
  for (size_t k = 0; k < outline.size(); ++k) {
    const size_t next = (k + 1) % outline.size();
    const Vec3 edge = point(next, 0) - point(k, 0);
    const Vec3 normal = Vec3::Cross(edge, Vec3::up()).normalized();
    // Seen from outside, walking the outline clockwise (from above) goes to the viewer's left.
    const uint32_t lowerLeft = AddVertex(*mesh, point(next, 0), normal, {0, 0});
    const uint32_t upperLeft = AddVertex(*mesh, point(next, thickness), normal, {0, 1});
    const uint32_t upperRight = AddVertex(*mesh, point(k, thickness), normal, {1, 1});
    const uint32_t lowerRight = AddVertex(*mesh, point(k, 0), normal, {1, 0});
    AddQuad(*mesh, lowerLeft, upperLeft, upperRight, lowerRight);
  }
  return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::SoftDisc(float radius, int segments) {
  segments = std::max(segments, 3);
  auto mesh = std::make_shared<Mesh>();
  AddDisc(*mesh, radius, 0, segments, true);
  // Opaque at the centre, clear at the rim: the blend between them is the soft edge.
  mesh->colors.assign(mesh->vertices.size(), Color(1, 1, 1, 0));
  mesh->colors.front() = Color::white();
  return Finish(mesh);
}

} // namespace vb
