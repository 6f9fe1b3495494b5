#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace vb {

class RectTransform;
class UiPainter;

/// Something drawn on a canvas inside its entity's rectangle: images and labels. Graphics draw in hierarchy
/// order; the topmost one under the pointer that takes hits (raycastTarget) gets the pointer.
class Graphic : public Component {
public:
  /// The graphic's own colour (its tint for images, the text colour for labels).
  const Color& color() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  /// False: the pointer passes through this graphic.
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }
  /// Multiplier a control's state transition puts over the colour (white when none).
  const Color& tint() const { return _tint; }
  void SetTint(const Color& tint) { _tint = tint; }
  /// The entity's rectangle (added when missing).
  RectTransform& rectTransform() const;

  /// Appends this graphic's quads; the painter is set up with its matrix and the groups' alpha.
  virtual void Populate(UiPainter& painter) = 0;
  /// True when a local point hits the graphic (inside its rectangle by default); `rect` is its rectangle
  /// as laid out this frame.
  virtual bool HitTestLocal(const Vec2& localPoint, const Rect& rect) const;

protected:
  void Awake() override;
  /// Colour with the tint applied.
  Color TintedColor() const { return _color * _tint; }

private:
  Color _color = Color::white();
  Color _tint = Color::white();
  bool _raycastTarget = true;
};

} // namespace vb
