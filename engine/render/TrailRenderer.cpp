#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCollector.h"

#include <algorithm>

namespace vb {

void TrailRenderer::LateUpdate() {
  const double now = Time::timeAsDouble();
  std::erase_if(_points, [&](const Point& p) { return now - p.born >= time; });
  if (!emitting) return;
  const Vec3 here = transform().drawnPosition();
  if (_points.empty() || Vec3::Distance(_points.back().position, here) >= minVertexDistance) _points.push_back({here, now});
}

void TrailRenderer::Collect(RenderCollector& collector) const {
  if (_points.size() < 2) return;
  Mesh& mesh = collector.BorrowMesh();
  const double now = Time::timeAsDouble();
  for (size_t i = 0; i < _points.size(); ++i) {
    // The ribbon runs across the path, horizontally, so it lies on the ground.
    const Vec3 ahead = _points[std::min(i + 1, _points.size() - 1)].position - _points[i > 0 ? i - 1 : 0].position;
    const float life = time > 0 ? std::clamp(static_cast<float>(1.0 - (now - _points[i].born) / time), 0.0f, 1.0f) : 0.0f;
    const float across = width * (widthAtEnd + (1 - widthAtEnd) * life);
    const Vec3 side = Vec3::Cross(Vec3::up(), Vec3(ahead.x, 0, ahead.z)).normalized() * (across * 0.5f);
    const Color faded{color.r, color.g, color.b, color.a * life};
    for (const Vec3& corner : {_points[i].position - side, _points[i].position + side}) {
      mesh.vertices.push_back(corner);
      mesh.normals.push_back(Vec3::up());
      mesh.colors.push_back(faded);
    }
    mesh.uvs.push_back({0, static_cast<float>(i)});
    mesh.uvs.push_back({1, static_cast<float>(i)});
  }
  for (uint32_t i = 0; i + 1 < _points.size(); ++i) {
    // Left and right edges of consecutive points: clockwise seen from above.
    const uint32_t left = 2 * i, right = 2 * i + 1, nextLeft = 2 * i + 2, nextRight = 2 * i + 3;
    mesh.indices.insert(mesh.indices.end(), {left, nextLeft, nextRight, left, nextRight, right});
  }
  mesh.MarkChanged();
  collector.Add(mesh, drawMaterial(), Matrix4x4::identity());
}

const Material& TrailRenderer::defaultMaterial() const {
  static const Material fallback = [] {
    Material material(ShaderKind::Transparent, Color::white());
    material.name = "Default-Trail";
    return material;
  }();
  return fallback;
}

} // namespace vb
