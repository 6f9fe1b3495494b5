#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace vb {

class Mesh;

/// Draws a mesh at its entity's transform.
class MeshRenderer : public Renderer {
public:
  /// A renderer with no mesh yet, drawing with the default white lit material.
  MeshRenderer() = default;
  /// A renderer of this mesh with this shared material.
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

  std::shared_ptr<Mesh> mesh; ///< shared asset; null draws nothing
  /// Also drawn into the shadow map, where the quality level has one.
  bool castsShadow = false;
  /// A soft blob standing in for a shadow where the quality level has no shadow map; where it has one, a faint
  /// contact shadow under the mapped one.
  bool blobShadow = false;

  /// Adds the mesh at the entity's transform.
  void Collect(RenderCollector& collector) const override;

protected:
  const Material& defaultMaterial() const override;
};

} // namespace vb
