#include "engine/render/RenderCollector.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace vb {

RenderCollector::RenderCollector(RenderPass& pass, const Vec3& cameraRight, const Vec3& cameraUp,
                                 std::vector<std::unique_ptr<Mesh>>& scratch, size_t firstScratch)
    : _pass(pass),
      _cameraRight(cameraRight),
      _cameraUp(cameraUp),
      _scratch(scratch),
      _scratchUsed(firstScratch) {
  // The six planes of the view volume read off the rows of the clip transform, each scaled to a unit normal.
  const Matrix4x4 clip = pass.projection * pass.view;
  const Vec4 w = clip.GetRow(3);
  for (int i = 0; i < 6; ++i) {
    const Vec4 axis = clip.GetRow(i / 2);
    const float sign = i % 2 ? -1.0f : 1.0f;
    const Vec4 plane{w.x + sign * axis.x, w.y + sign * axis.y, w.z + sign * axis.z, w.w + sign * axis.w};
    const float length = Vec3(plane.x, plane.y, plane.z).magnitude();
    _planes[i] = length > 0 ? Vec4(plane.x / length, plane.y / length, plane.z / length, plane.w / length) : Vec4(0, 0, 0, 1);
  }
}

bool RenderCollector::OutsideView(const Vec3& centre, float radius) const {
  for (const Vec4& plane : _planes)
    if (plane.x * centre.x + plane.y * centre.y + plane.z * centre.z + plane.w < -radius) return true;
  return false;
}

void RenderCollector::Add(const Mesh& mesh, const Material& material, const Matrix4x4& model, bool castsShadow, bool blobShadow,
                          float opacity) {
  if (mesh.indices.empty()) return;
  if (blobShadow && _pass.shadowMapped) opacity *= CONTACT_SHADOW_SHARE;
  const Vec3 centre = model.MultiplyPoint3x4(mesh.bounds().center);
  const Vec3 scale{model.MultiplyVector(Vec3::right()).magnitude(), model.MultiplyVector(Vec3::up()).magnitude(),
                   model.MultiplyVector(Vec3::forward()).magnitude()};
  const float radius = Vec3::Scale(mesh.bounds().extents, scale).magnitude();
  if (castsShadow && _pass.shadowMapped && ShadowMayShow(centre, radius)) _pass.casters.push_back({&mesh, model, centre, radius});
  if (opacity <= 0) return;
  if (OutsideView(centre, radius)) {
    ++_culled;
    return;
  }
  DrawItem item{&mesh, &material, model, Vec3::Distance(centre, _pass.cameraPosition), std::min(opacity, 1.0f)};
  (material.blended() || item.opacity < 1 ? _pass.blended : _pass.opaque).push_back(item);
}

bool RenderCollector::ShadowMayShow(const Vec3& centre, float radius) const {
  // The shadow runs from the caster down along the light to the floor; a sphere round that stretch
  // stands for where it may fall.
  const Vec3 light = _pass.light.direction.normalized();
  if (light.y > -0.05f) return false;
  const float drop = std::max(centre.y - _pass.light.shadowPlaneHeight, 0.0f) / -light.y;
  const Vec3 middle = centre + light * (drop * 0.5f);
  return !OutsideView(middle, radius / -light.y + drop * 0.5f);
}

Mesh& RenderCollector::BorrowMesh() {
  if (_scratchUsed == _scratch.size()) _scratch.push_back(std::make_unique<Mesh>());
  Mesh& mesh = *_scratch[_scratchUsed++];
  mesh.Clear();
  return mesh;
}

void RenderCollector::Finish() {
  // Near-first opaque drawing lets the depth test skip hidden pixels early.
  std::stable_sort(_pass.opaque.begin(), _pass.opaque.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  std::stable_sort(_pass.blended.begin(), _pass.blended.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

} // namespace vb
