#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Graphic.h"

namespace vb {

/// Tints a control's graphic takes in each state.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f; ///< seconds of real time to blend into a new state's tint (0: at once)
};

/// The state a control shows.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// Base of the controls (buttons, sliders, input fields): can be switched off, shows its state as a tint on its
/// target graphic, and takes pointer, focus and submit events from the UiSystem. The pointer reaches it through
/// any graphic of its entity or below; keyboard and pad move the focus between controls by position.
class Selectable : public Component {
public:
  /// False: the control ignores the pointer and focus and shows as disabled.
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  /// The tints of the states.
  const ColorBlock& colors() const { return _colors; }
  void SetColors(const ColorBlock& colors) { _colors = colors; }
  /// True: the control shows its focus itself, so the interface draws no ring around it.
  bool showsOwnFocus() const { return _showsOwnFocus; }
  void SetShowsOwnFocus(bool showsOwnFocus) { _showsOwnFocus = showsOwnFocus; }
  /// The graphic that shows the state (the graphic on the same entity unless one is set).
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

  /// Interactable, and no enclosing canvas group forbids it.
  bool IsInteractable() const;
  /// The state shown this frame.
  SelectionState state() const { return _state; }
  /// True while the pointer holds the control down.
  bool isPressed() const { return _state == SelectionState::Pressed; }

  /// Sets the state and moves the tint towards its colour (the UiSystem calls it once a frame).
  void UpdateState(SelectionState state, float realDeltaTime);

protected:
  friend class UiSystem;
  /// The pointer went down on the control.
  virtual void OnPointerDown(const Vec2& screenPoint) {}
  /// The pointer moved while held after going down on the control.
  virtual void OnDrag(const Vec2& screenPoint) {}
  /// The pointer came up; `over` tells whether it was still over the control.
  virtual void OnPointerUp(const Vec2& screenPoint, bool over) {}
  /// Submit (Enter, Space, pad A) while the control has the focus.
  virtual void OnSubmit() {}
  /// A move of the focus while the control has it; true when the control used it itself (a slider's value).
  virtual bool OnMove(int x, int y) { return false; }
  /// The control got or lost the focus.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

private:
  bool _interactable = true;
  bool _showsOwnFocus = false;
  ColorBlock _colors;
  Ref<Graphic> _targetGraphic;
  SelectionState _state = SelectionState::Normal;
  Color _tint = Color::white();
  bool _tintStarted = false;
};

} // namespace vb
