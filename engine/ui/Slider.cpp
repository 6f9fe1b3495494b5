#include "engine/ui/Slider.h"

#include "engine/core/Entity.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace vb {
namespace {

float& Along(Vec2& v, bool horizontal) { return horizontal ? v.x : v.y; }

} // namespace

void Slider::SetMinValue(float value) {
  _minValue = value;
  Set(_value, true);
}

void Slider::SetMaxValue(float value) {
  _maxValue = value;
  Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  Set(_value, true);
}

void Slider::SetDirection(SliderDirection direction) {
  _direction = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  _fillRect = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  _handleRect = rect;
  UpdateVisuals();
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(_minValue, _maxValue, _value); }

void Slider::SetNormalizedValue(float fraction) { SetValue(Mathf::Lerp(_minValue, _maxValue, fraction)); }

void Slider::Set(float value, bool notify) {
  float clamped = Mathf::Clamp(value, std::fmin(_minValue, _maxValue), std::fmax(_minValue, _maxValue));
  if (_wholeNumbers) clamped = std::round(clamped);
  const bool changed = clamped != _value;
  _value = clamped;
  UpdateVisuals();
  if (changed && notify) _onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
  const float t = reversed() ? 1 - normalizedValue() : normalizedValue();
  if (RectTransform* fill = _fillRect.get()) {
    Vec2 min = fill->anchorMin();
    Vec2 max = fill->anchorMax();
    Along(min, horizontal()) = reversed() ? t : 0;
    Along(max, horizontal()) = reversed() ? 1 : t;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = _handleRect.get()) {
    Vec2 min = handle->anchorMin();
    Vec2 max = handle->anchorMax();
    Along(min, horizontal()) = t;
    Along(max, horizontal()) = t;
    handle->SetAnchors(min, max);
  }
}

const RectTransform& Slider::Track() const {
  for (const Ref<RectTransform>& part : {_handleRect, _fillRect})
    if (const RectTransform* rect = part.get())
      if (const RectTransform* parent = rect->parentRectTransform()) return *parent;
  return RectTransform::On(entity());
}

void Slider::SetFromPointer(const Vec2& screenPoint) {
  const RectTransform& track = Track();
  Vec2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(track, screenPoint, local)) return;
  const Rect r = track.rect();
  const float t = horizontal() ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
  if (std::isfinite(t)) SetNormalizedValue(reversed() ? 1 - t : t);
}

bool Slider::OnMove(int x, int y) {
  const int along = horizontal() ? x : y;
  if (along == 0) return false;
  const float step = _wholeNumbers ? 1.0f : (_maxValue - _minValue) * 0.1f;
  SetValue(_value + step * static_cast<float>(reversed() ? -along : along));
  return true;
}

} // namespace vb
