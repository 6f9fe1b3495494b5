#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace vb {

class Material;
class RenderCollector;

/// Base of the components that draw: a shared material asset and, on demand, an instance of its own.
class Renderer : public Component {
public:
  /// The material drawn: the shared asset, or this renderer's own instance once material() made it.
  const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
  /// Draws with this asset from now on (dropping any instance of its own).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// This renderer's own material: made on the first call as a copy of the shared one (a copied
  /// renderer makes its own again), so changing it leaves other renderers alone.
  Material& material();

  /// How much of what is behind it shows through: 1 drawn as its material says, below 1 drawn blended
  /// at that share (faded out of the way), 0 not drawn (shadows are cast still).
  float opacity = 1;

  /// Adds what this renderer draws to one camera's pass (called by the render system).
  virtual void Collect(RenderCollector& collector) const = 0;

protected:
  /// What a renderer without a material draws with.
  virtual const Material& defaultMaterial() const = 0;
  /// The material to draw with this frame.
  const Material& drawMaterial() const;

private:
  std::shared_ptr<Material> _material;
  ObjectId _instanceOwner; ///< the renderer that made _material as its own instance
};

} // namespace vb
