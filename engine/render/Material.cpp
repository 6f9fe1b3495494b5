#include "engine/render/Material.h"

#include <algorithm>

namespace vb {

Material::Material(ShaderKind shader, const Color& color) : _shader(shader) {
  _colors.emplace_back("_Color", color);
  if (blended()) _colors.emplace_back("_TintColor", Color::white());
}

std::shared_ptr<Material> Material::Create(ShaderKind shader, const Color& color) {
  return std::make_shared<Material>(shader, color);
}

void Material::SetColor(std::string_view property, const Color& color) {
  const auto it = std::find_if(_colors.begin(), _colors.end(), [&](const auto& entry) { return entry.first == property; });
  if (it != _colors.end())
    it->second = color;
  else
    _colors.emplace_back(std::string(property), color);
}

Color Material::GetColor(std::string_view property) const {
  for (const auto& [key, value] : _colors)
    if (key == property) return value;
  return Color::clear();
}

bool Material::HasProperty(std::string_view property) const {
  return std::any_of(_colors.begin(), _colors.end(), [&](const auto& entry) { return entry.first == property; });
}

Color Material::drawColor() const { return blended() ? color() * GetColor("_TintColor") : color(); }

} // namespace vb
