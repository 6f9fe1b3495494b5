#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace vb {

class Canvas;
class DrawList2D;
class Graphic;
struct UiInput;

/// Runs the interface after the frame's updates (phase 5): fits every root canvas to the screen, sends the
/// pointer to the topmost graphic under it (press, drag, release and click on its control), moves the focus
/// with navigation, submits to the focused control, feeds typing to the input field being edited, updates the
/// controls' state tints, then lays out and draws every canvas into the overlay draw list, with a ring around the
/// control that has the focus (over the rest of its canvas). Without an overlay
/// list (a run without a picture) the controls' states are kept and nothing is painted; in a world without
/// a view the interface is walked only in a frame with input for it.
class UiSystem final : public EngineSystem {
public:
  /// `overlay`: where the interface draws (the renderer's overlay); `input`: the interface input (the shared one
  /// unless given). Neither is owned.
  explicit UiSystem(DrawList2D* overlay = nullptr, UiInput* input = nullptr);

  /// Changes where the interface draws (null: nowhere).
  void SetOverlay(DrawList2D* overlay) { _overlay = overlay; }
  /// Pointer, focus, typing, states and drawing for this frame.
  void AfterFrame() override;

  /// The control with the focus, or null.
  Selectable* selected() const;
  /// Gives a control the focus (null: none); the old one is told it lost it.
  void SetSelected(Selectable* selectable);
  /// The topmost graphic that takes hits at a screen point, or null (the canvases as they stand now).
  Graphic* Raycast(const Vec2& screenPoint);
  /// The control reached through the topmost graphic under the pointer this frame, or null.
  Selectable* hovered() const { return _hovered.get(); }

private:
  /// A graphic that takes hits met while walking the canvases, with its local-to-screen matrix and rectangle.
  struct Visit {
    Graphic* graphic;
    Matrix4x4 toWorld;
    Rect rect;
  };
  /// Fills _canvases with the root canvases, in drawing order.
  void FindRootCanvases();
  void Collect();
  Graphic* RaycastCollected(const Vec2& screenPoint) const;
  /// Sends this frame's pointer events; true when there were any (their callbacks may have changed the tree).
  bool HandlePointer();
  void HandleNavigation(bool submitUsed);
  void FocusFirst();
  void HandleTyping(bool& submitUsed);
  void Paint();
  SelectionState StateOf(const Selectable& control) const;
  Selectable* ControlOf(Graphic& graphic) const;
  Selectable* FocusTarget(Selectable& from, const Vec2& direction) const;
  Selectable* ReadingOrderNeighbour(const Selectable* from, int step) const;
  bool Navigable(const Selectable* selectable) const;

  DrawList2D* _overlay;
  UiInput& _input;
  std::vector<Canvas*> _allCanvases;  ///< scratch for FindRootCanvases
  std::vector<Canvas*> _canvases;     ///< this frame's root canvases, drawing order
  std::vector<Visit> _graphics;       ///< this frame's graphics that take hits, drawing order
  std::vector<Selectable*> _controls; ///< this frame's active controls, hierarchy order
  Ref<Selectable> _selected;
  bool _focusFromPointer = false; ///< the focus was last given by a press of the pointer, not by keys or pad
  Ref<Selectable> _pressed;
  Ref<Selectable> _hovered;
};

} // namespace vb
