#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vb {

/// Which way a slider grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum, shown by a fill rectangle and a handle whose anchors follow the
/// value. Dragging anywhere on it sets the value from the pointer; with the focus, moves along its axis step it.
class Slider final : public Selectable {
public:
  /// The value range; the value is kept inside it.
  float minValue() const { return _minValue; }
  void SetMinValue(float value);
  float maxValue() const { return _maxValue; }
  void SetMaxValue(float value);
  /// True: the value is rounded to whole numbers.
  bool wholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole);
  /// The current value.
  float value() const { return _value; }
  /// Sets the value (clamped, rounded for whole numbers); listeners hear of a change.
  void SetValue(float value) { Set(value, true); }
  /// Sets the value without telling the listeners.
  void SetValueWithoutNotify(float value) { Set(value, false); }
  /// The value as a fraction from minimum to maximum.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);
  /// Which way the fill grows.
  SliderDirection direction() const { return _direction; }
  void SetDirection(SliderDirection direction);
  /// The rectangle stretched from the start to the value (its anchors along the axis are set by the slider).
  RectTransform* fillRect() const { return _fillRect.get(); }
  void SetFillRect(RectTransform* rect);
  /// The rectangle placed at the value (its anchors along the axis are set by the slider).
  RectTransform* handleRect() const { return _handleRect.get(); }
  void SetHandleRect(RectTransform* rect);
  /// Listeners called with the new value when it changes.
  UiEvent<float>& onValueChanged() { return _onValueChanged; }

protected:
  void OnPointerDown(const Vec2& screenPoint) override { SetFromPointer(screenPoint); }
  void OnDrag(const Vec2& screenPoint) override { SetFromPointer(screenPoint); }
  bool OnMove(int x, int y) override;

private:
  void Set(float value, bool notify);
  void SetFromPointer(const Vec2& screenPoint);
  void UpdateVisuals();
  bool horizontal() const { return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft; }
  bool reversed() const { return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom; }
  /// The rectangle the pointer is measured against: the handle's parent, else the fill's parent, else the slider's.
  const RectTransform& Track() const;

  float _minValue = 0;
  float _maxValue = 1;
  bool _wholeNumbers = false;
  float _value = 0;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
  UiEvent<float> _onValueChanged;
};

} // namespace vb
