#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vb {

/// A control that calls its listeners when clicked: pointer down and up over it, or submit while it has the focus.
class Button final : public Selectable {
public:
  /// Listeners called on each click.
  UiEvent<>& onClick() { return _onClick; }
  /// Clicks the button as the pointer would (nothing happens while it is not interactable).
  void Click();

protected:
  void OnPointerUp(const Vec2& screenPoint, bool over) override;
  void OnSubmit() override { Click(); }

private:
  UiEvent<> _onClick;
};

} // namespace vb
