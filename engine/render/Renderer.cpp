#include "engine/render/Renderer.h"

#include "engine/render/Material.h"

namespace vb {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _material = std::move(material);
  _instanceOwner = {};
}

const Material& Renderer::drawMaterial() const {
  if (_material) return *_material;
  return defaultMaterial();
}

Material& Renderer::material() {
  // A copied renderer carries the original's instance but a new identity, so it makes its own.
  if (!_material || !(_instanceOwner == objectId())) {
    auto instance = std::make_shared<Material>(drawMaterial());
    instance->name += " (Instance)";
    _material = std::move(instance);
    _instanceOwner = objectId();
  }
  return *_material;
}

} // namespace vb
