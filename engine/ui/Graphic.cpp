#include "engine/ui/Graphic.h"

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"

namespace vb {

RectTransform& Graphic::rectTransform() const { return RectTransform::On(entity()); }

void Graphic::Awake() { rectTransform(); }

bool Graphic::HitTestLocal(const Vec2& localPoint, const Rect& rect) const { return rect.Contains(localPoint); }

} // namespace vb
