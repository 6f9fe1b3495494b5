#pragma once

#include "engine/math/Rect.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace vb {

/// How a partly filled image is cut.
enum class FillMethod {
  Horizontal, ///< origin 0: from the left, 1: from the right
  Vertical,   ///< origin 0: from the bottom, 1: from the top
  Radial360,  ///< a sweep round the centre starting at origin 0: bottom, 1: right, 2: top, 3: left
};

/// A rectangle of colour, optionally showing a picture (a region of a texture), optionally only partly filled.
class Image final : public Graphic {
public:
  /// The picture (null: plain colour).
  const std::shared_ptr<const Texture2D>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<const Texture2D> sprite) { _sprite = std::move(sprite); }
  /// The region of the texture shown, in texture coordinates (0..1).
  const Rect& uvRect() const { return _uvRect; }
  void SetUvRect(const Rect& uv) { _uvRect = uv; }
  /// Fraction shown, 0..1.
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  /// How a partial fill is cut.
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  /// Where the fill starts (see FillMethod).
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  /// Direction of a radial fill.
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

  void Populate(UiPainter& painter) override;

private:
  void PopulateLinear(UiPainter& painter, const Rect& rect, const Color& color) const;
  void PopulateRadial(UiPainter& painter, const Rect& rect, const Color& color) const;

  std::shared_ptr<const Texture2D> _sprite;
  Rect _uvRect{0, 0, 1, 1};
  float _fillAmount = 1;
  FillMethod _fillMethod = FillMethod::Horizontal;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
};

} // namespace vb
