#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace vb {

class RectTransform;

/// The root of an overlay interface: a rectangle that covers the screen, measured in canvas units that scale
/// with the screen from a reference resolution. Put it on a root entity; its descendants with rectangles and
/// graphics are laid out and drawn in hierarchy order (later on top); canvases draw in ascending sorting order.
class Canvas final : public Component {
public:
  /// The screen size the layout was made for; a zero size means one canvas unit per pixel.
  Vec2 referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(const Vec2& resolution) { _referenceResolution = resolution; }
  /// 0: the scale follows the screen width, 1: the height; values between blend the two (logarithmically).
  float matchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
  /// Canvases with a higher order draw over lower ones and take the pointer first.
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  /// Screen pixels per canvas unit at the current screen size.
  float scaleFactor() const;
  /// Fits the canvas's rectangle to the screen (size in canvas units, scale, centred on the screen).
  void Refresh();
  /// The canvas's own rectangle.
  RectTransform& rectTransform() const;

protected:
  void Awake() override;

private:
  Vec2 _referenceResolution{1920, 1080};
  float _matchWidthOrHeight = 0;
  int _sortingOrder = 0;
};

} // namespace vb
