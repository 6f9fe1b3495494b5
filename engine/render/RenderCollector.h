#pragma once

#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
#include "engine/render/RenderPass.h"

#include <memory>
#include <vector>

namespace vb {

/// Gathers what the renderers draw for one camera: renderers add their meshes here (those wholly
/// outside the camera's view are left out), and those that build geometry every frame (particles,
/// trails) borrow scratch meshes that live until the pass is drawn.
class RenderCollector {
public:
  /// Collects into `pass` (whose matrices and camera position are set), borrowing meshes from `scratch` from
  /// index `firstScratch` on (the ones before belong to passes collected earlier in the frame).
  RenderCollector(RenderPass& pass, const Vec3& cameraRight, const Vec3& cameraUp, std::vector<std::unique_ptr<Mesh>>& scratch,
                  size_t firstScratch = 0);

  /// Where the camera is.
  const Vec3& cameraPosition() const { return _pass.cameraPosition; }
  /// The camera's right and up in world space (for quads that face it).
  const Vec3& cameraRight() const { return _cameraRight; }
  const Vec3& cameraUp() const { return _cameraUp; }

  /// Share of its opacity a blob shadow keeps on a shadow-mapped pass: a faint contact shadow that grounds
  /// its object whichever way the light throws the mapped shadow.
  static constexpr float CONTACT_SHADOW_SHARE = 0.5f;

  /// Queues a mesh unless its bounds lie outside the view (a blob shadow on a shadow-mapped pass at
  /// CONTACT_SHADOW_SHARE of its opacity); blended materials, and any drawn at an opacity below 1, go to the
  /// blended queue. At opacity 0 only its shadow is kept.
  void Add(const Mesh& mesh, const Material& material, const Matrix4x4& model, bool castsShadow = false, bool blobShadow = false,
           float opacity = 1);
  /// An empty mesh to fill (in world space) and Add; valid until this pass is drawn.
  Mesh& BorrowMesh();
  /// Sorts the queues for drawing: opaque near to far, blended far to near.
  void Finish();
  /// Meshes left out because the camera could not see them.
  int culled() const { return _culled; }
  /// The index after the last scratch mesh borrowed (where the next pass of the frame starts borrowing).
  size_t scratchUsed() const { return _scratchUsed; }

private:
  bool ShadowMayShow(const Vec3& centre, float radius) const;
  bool OutsideView(const Vec3& centre, float radius) const;

  RenderPass& _pass;
  Vec3 _cameraRight;
  Vec3 _cameraUp;
  std::vector<std::unique_ptr<Mesh>>& _scratch;
  size_t _scratchUsed = 0;
  Vec4 _planes[6]; ///< of the view volume, normals pointing in
  int _culled = 0;
};

} // namespace vb
