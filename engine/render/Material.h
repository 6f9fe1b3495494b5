#pragma once

#include "engine/math/Color.h"
#include "engine/render/DrawList2D.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vb {

/// How a material is shaded and blended.
enum class ShaderKind {
  Lit,         ///< opaque, diffuse and ambient light from the scene's light
  Unlit,       ///< opaque, its colour as it is
  Transparent, ///< alpha-blended over what is behind, unlit (shadows, skid marks, smoke)
  Additive,    ///< added onto what is behind, unlit (flames, sparks, glows)
};

/// A shader kind with named colour properties and an optional texture, shared by renderers as a
/// `std::shared_ptr<Material>` asset (change it and every renderer using it changes). Every kind has
/// "_Color"; Transparent and Additive also have "_TintColor" and draw "_Color" times "_TintColor".
/// The drawn colour is further multiplied by the vertex colours and the texture.
class Material {
public:
  /// A material of this kind whose "_Color" is `color` (and "_TintColor" white where it has one).
  explicit Material(ShaderKind shader = ShaderKind::Lit, const Color& color = Color::white());
  /// Shorthand for std::make_shared<Material>(shader, color).
  static std::shared_ptr<Material> Create(ShaderKind shader, const Color& color = Color::white());

  std::string name; ///< for logs; instances add " (Instance)"
  /// Multiplies the colour; Alpha8 pictures act as coverage masks. Null: plain colour.
  std::shared_ptr<const Texture2D> mainTexture;
  /// 0 matte to 1 polished: how strongly a lit surface shows the light's highlight and a rim of sky light.
  float gloss = 0;

  /// How it is shaded and blended.
  ShaderKind shader() const { return _shader; }

  /// Sets a colour property (adding it when the material has none of that name).
  void SetColor(std::string_view property, const Color& color);
  /// The colour property, or transparent black when there is none of that name.
  Color GetColor(std::string_view property) const;
  /// True when the material has a colour property of that name.
  bool HasProperty(std::string_view property) const;
  /// The main colour, "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& color) { SetColor("_Color", color); }
  /// What the shader multiplies the vertex colours by.
  Color drawColor() const;
  /// True for the kinds drawn after the opaque ones, blended.
  bool blended() const { return _shader == ShaderKind::Transparent || _shader == ShaderKind::Additive; }

private:
  ShaderKind _shader;
  std::vector<std::pair<std::string, Color>> _colors;
};

} // namespace vb
