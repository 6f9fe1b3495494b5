#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCollector.h"

namespace vb {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh_, std::shared_ptr<Material> material) : mesh(std::move(mesh_)) {
  SetSharedMaterial(std::move(material));
}

void MeshRenderer::Collect(RenderCollector& collector) const {
  if (mesh) collector.Add(*mesh, drawMaterial(), transform().drawnLocalToWorldMatrix(), castsShadow, blobShadow, opacity);
}

const Material& MeshRenderer::defaultMaterial() const {
  static const Material fallback(ShaderKind::Lit, Color::white());
  return fallback;
}

} // namespace vb
