#include "engine/ui/Canvas.h"

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace vb {

float Canvas::scaleFactor() const {
  if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1;
  const float logWidth = std::log2(static_cast<float>(Screen::width()) / _referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(Screen::height()) / _referenceResolution.y);
  return std::exp2(Mathf::Lerp(logWidth, logHeight, _matchWidthOrHeight));
}

RectTransform& Canvas::rectTransform() const { return RectTransform::On(entity()); }

void Canvas::Awake() { Refresh(); }

void Canvas::Refresh() {
  const float scale = scaleFactor();
  const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  rectTransform().Assign({0.5f, 0.5f}, {0.5f, 0.5f}, screen * 0.5f, screen / scale, {0.5f, 0.5f});
  const Vec3 wanted(scale, scale, 1);
  if (transform().localScale() != wanted) transform().SetLocalScale(wanted);
}

} // namespace vb
