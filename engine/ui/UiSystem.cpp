#include "engine/ui/UiSystem.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/UiInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace vb {
namespace {

/// Where the walk over a canvas tree stands at one entity. Its local-to-screen matrix is the transform's own
/// (remembered while nothing above it moves), read only where something is drawn or hit.
struct WalkState {
  Rect rect;
  float alpha;
  bool blocksRaycasts; ///< as CanvasGroup::EffectOn gives it
};

/// Depth-first over the active entities below a canvas (not those being destroyed this frame), parents before children (drawing
/// order), laying out each rectangle inside its parent's on the way down. `enter` and `leave` get the entity and its state.
template <class Enter, class Leave>
void Walk(Entity& entity, const WalkState& parent, Enter& enter, Leave& leave) {
  if (!entity.activeSelf() || entity.isDestroying()) return;
  WalkState state{{}, parent.alpha, parent.blocksRaycasts};
  const RectTransform* rect = nullptr;
  const CanvasGroup* group = nullptr;
  for (const auto& component : entity.components()) {
    if (!rect) rect = ComponentCast<RectTransform>(component.get());
    if (!group) group = ComponentCast<CanvasGroup>(component.get());
  }
  if (rect) {
    rect->SyncSelf(parent.rect);
    state.rect = rect->RectIn(parent.rect);
  }
  if (group && group->enabled()) {
    const bool fresh = group->ignoreParentGroups();
    state.alpha = fresh ? group->alpha() : state.alpha * group->alpha();
    state.blocksRaycasts = group->blocksRaycasts() && (fresh || state.blocksRaycasts);
  }
  enter(entity, state);
  const Transform& t = entity.transform();
  for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->entity(), state, enter, leave);
  leave(entity, state);
}

template <class Enter, class Leave>
void WalkCanvas(Canvas& canvas, Enter&& enter, Leave&& leave) {
  const Transform* above = canvas.transform().parent();
  const WalkState root{{}, 1, !above || CanvasGroup::EffectOn(above->entity()).blocksRaycasts};
  Walk(canvas.entity(), root, enter, leave);
}

/// The enabled components of type T on an entity, leaving out those being destroyed this frame.
template <class T, class Fn>
void ForEachEnabled(const Entity& entity, Fn&& fn) {
  for (const auto& component : entity.components())
    if (auto* match = ComponentCast<T>(component.get()); match && match->enabled() && !match->isDestroying()) fn(*match);
}

// The focus ring: a white band between two near-black edges, a little outside the control, so it stands
// out on light and dark faces alike (screen pixels).
constexpr float RING_GAP = 4;
constexpr float RING_EDGE = 2;
constexpr float RING_BAND = 4;
constexpr Color RING_BAND_COLOR{1, 1, 1, 1};
constexpr Color RING_EDGE_COLOR{0.02f, 0.03f, 0.08f, 0.95f};

/// A rectangle grown by `by` on every side.
Rect Grown(const Rect& rect, float by) { return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by}; }

/// The border of `outer`, `thickness` wide, as four strips.
void PaintFrame(UiPainter& painter, const Rect& outer, float thickness, const Color& color) {
  const Rect plain{0, 0, 1, 1};
  const float side = std::max(0.0f, outer.height - 2 * thickness);
  painter.AddRect({outer.x, outer.y, outer.width, thickness}, plain, color, nullptr);
  painter.AddRect({outer.x, outer.yMax() - thickness, outer.width, thickness}, plain, color, nullptr);
  painter.AddRect({outer.x, outer.y + thickness, thickness, side}, plain, color, nullptr);
  painter.AddRect({outer.xMax() - thickness, outer.y + thickness, thickness, side}, plain, color, nullptr);
}

/// Rings the focused control, drawn over everything of its canvas.
void PaintFocusRing(UiPainter& painter, const Selectable& control, float alpha, float scale) {
  painter.Begin(control.transform().localToWorldMatrix(), alpha, scale);
  const float pixel = 1 / scale; // local units per screen pixel
  const Rect outer = Grown(RectTransform::On(control.entity()).rect(), (RING_GAP + 2 * RING_EDGE + RING_BAND) * pixel);
  PaintFrame(painter, outer, (2 * RING_EDGE + RING_BAND) * pixel, RING_EDGE_COLOR);
  PaintFrame(painter, Grown(outer, -RING_EDGE * pixel), RING_BAND * pixel, RING_BAND_COLOR);
}

Vec2 CentreOf(const Selectable& selectable) {
  Vec3 corners[4];
  RectTransform::On(selectable.entity()).GetWorldCorners(corners);
  return Vec2((corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f);
}

} // namespace

UiSystem::UiSystem(DrawList2D* overlay, UiInput* input) : _overlay(overlay), _input(input ? *input : UiInput::current()) {}

Selectable* UiSystem::selected() const { return _selected.get(); }

void UiSystem::SetSelected(Selectable* selectable) {
  Selectable* previous = _selected.get();
  if (previous == selectable) return;
  _selected = selectable;
  if (previous) previous->OnDeselect();
  if (selectable) selectable->OnSelect();
}

void UiSystem::FindRootCanvases() {
  World::Current().FindAll(_allCanvases);
  _canvases.clear();
  for (Canvas* canvas : _allCanvases) {
    const Transform* above = canvas->transform().parent();
    if (above && above->entity().GetComponentInParent<Canvas>()) continue;
    // Insertion by sorting order, after its equals: stable, and a handful of canvases needs no buffer.
    auto at = std::upper_bound(_canvases.begin(), _canvases.end(), canvas,
                               [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    _canvases.insert(at, canvas);
  }
}

void UiSystem::Collect() {
  _graphics.clear();
  _controls.clear();
  for (Canvas* canvas : _canvases) {
    WalkCanvas(
        *canvas,
        [this](Entity& entity, const WalkState& state) {
          for (const auto& component : entity.components()) {
            if (!component->enabled() || component->isDestroying()) continue;
            // Only graphics that take hits are hit-tested.
            if (auto* graphic = ComponentCast<Graphic>(component.get());
                graphic && graphic->raycastTarget() && state.blocksRaycasts)
              _graphics.push_back({graphic, entity.transform().localToWorldMatrix(), state.rect});
            if (auto* control = ComponentCast<Selectable>(component.get())) _controls.push_back(control);
          }
        },
        [](Entity&, const WalkState&) {});
  }
}

Graphic* UiSystem::Raycast(const Vec2& screenPoint) {
  FindRootCanvases();
  for (Canvas* canvas : _canvases) canvas->Refresh();
  Collect();
  return RaycastCollected(screenPoint);
}

Graphic* UiSystem::RaycastCollected(const Vec2& screenPoint) const {
  for (auto it = _graphics.rbegin(); it != _graphics.rend(); ++it) {
    Vec2 local;
    if (RectTransform::ScreenPointToLocalPoint(it->toWorld, screenPoint, local) && it->graphic->HitTestLocal(local, it->rect))
      return it->graphic;
  }
  return nullptr;
}

Selectable* UiSystem::ControlOf(Graphic& graphic) const {
  for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
    Selectable* found = nullptr;
    ForEachEnabled<Selectable>(t->entity(), [&](Selectable& control) { found = found ? found : &control; });
    if (found) return found;
  }
  return nullptr;
}

void UiSystem::AfterFrame() {
  // Unseen, the interface has nothing to lay out or paint: it is walked only to act on input.
  if (!World::Current().hasView() && !_input.hasInput()) return;
  // Canvases switched on by this frame's callbacks join next frame.
  FindRootCanvases();
  for (Canvas* canvas : _canvases) canvas->Refresh();
  Collect();
  // The pointer's callbacks may change the tree; without pointer events nothing was called.
  if (HandlePointer()) Collect();
  const auto* field = ComponentCast<const InputField>(selected());
  const bool wasEditing = field && field->isEditing();
  bool submitUsed = false;
  HandleTyping(submitUsed);
  if (!wasEditing) HandleNavigation(submitUsed);
  Paint();
  _canvases.clear();
  _graphics.clear();
  _controls.clear();
}

bool UiSystem::HandlePointer() {
  const Vec2 point = _input.pointerPosition;
  Graphic* hit = RaycastCollected(point);
  Selectable* over = hit ? ControlOf(*hit) : nullptr;
  _hovered = over;
  if (_input.pointerPressed) {
    Selectable* target = over && over->IsInteractable() ? over : nullptr;
    _pressed = target;
    SetSelected(target);
    _focusFromPointer = true;
    if (target) target->OnPointerDown(point);
  } else if (_input.pointerDown) {
    if (Selectable* held = _pressed.get()) held->OnDrag(point);
  }
  if (_input.pointerReleased) {
    Selectable* held = _pressed.get();
    _pressed = nullptr;
    if (held) held->OnPointerUp(point, held == over);
  }
  return _input.pointerPressed || _input.pointerDown || _input.pointerReleased;
}

void UiSystem::HandleTyping(bool& submitUsed) {
  auto* field = ComponentCast<InputField>(selected());
  if (!field || !field->isEditing()) return;
  field->ApplyTyping(_input.typedText, _input.backspaces);
  // Space submits too, but while editing it is a typed character, so only an end of edit or cancel ends it.
  if (_input.endEdit || _input.cancel) {
    field->EndEdit();
    submitUsed = true;
  }
}

bool UiSystem::Navigable(const Selectable* selectable) const {
  return selectable && selectable->IsInteractable() &&
         std::find(_controls.begin(), _controls.end(), selectable) != _controls.end();
}

void UiSystem::HandleNavigation(bool submitUsed) {
  // Keys and pad always see where Enter lands: a screen that opens (or comes back on top) with nothing
  // focused shows the focus on its first control, its primary one, so one Enter presses it.
  if (!Navigable(selected()) && _input.lastDevice != UiInput::Device::Pointer) {
    FocusFirst();
    if (selected()) _focusFromPointer = false;
  }
  Selectable* current = Navigable(selected()) ? selected() : nullptr;
  const int x = _input.navigateX;
  const int y = _input.navigateY;
  if (_input.focusStep != 0 || x != 0 || y != 0 || _input.submit) _focusFromPointer = false;
  if (_input.focusStep != 0) {
    if (Selectable* next = ReadingOrderNeighbour(current, _input.focusStep)) SetSelected(next);
  } else if (x != 0 || y != 0) {
    if (!current) {
      FocusFirst();
    } else if (!current->OnMove(x, y)) {
      const Vec2 direction = x != 0 ? Vec2(static_cast<float>(x), 0) : Vec2(0, static_cast<float>(y));
      if (Selectable* next = FocusTarget(*current, direction)) SetSelected(next);
    }
  }
  if (!_input.submit || submitUsed) return;
  // Enter with nothing focused (the pointer was the last device) shows the focus on the screen's first
  // control rather than doing nothing.
  if (current)
    current->OnSubmit();
  else
    FocusFirst();
}

void UiSystem::FocusFirst() {
  auto first = std::find_if(_controls.begin(), _controls.end(), [this](const Selectable* s) { return Navigable(s); });
  if (first != _controls.end()) SetSelected(*first);
}

Selectable* UiSystem::FocusTarget(Selectable& from, const Vec2& direction) const {
  // The control best in line with the direction and nearest: the largest dot / distance².
  const Vec2 origin = CentreOf(from);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* candidate : _controls) {
    if (candidate == &from || !Navigable(candidate)) continue;
    const Vec2 offset = CentreOf(*candidate) - origin;
    const float along = Vec2::Dot(direction, offset);
    if (along <= 0) continue;
    const float score = along / offset.sqrMagnitude();
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

Selectable* UiSystem::ReadingOrderNeighbour(const Selectable* from, int step) const {
  // Reading order: rows from the top of the screen down, left to right within a row; the ends wrap.
  std::vector<Selectable*> order;
  for (Selectable* candidate : _controls)
    if (Navigable(candidate)) order.push_back(candidate);
  if (order.empty()) return nullptr;
  constexpr float ROW_TOLERANCE = 8; // pixels: controls this close in height share a row
  std::stable_sort(order.begin(), order.end(), [](const Selectable* a, const Selectable* b) {
    const Vec2 pa = CentreOf(*a), pb = CentreOf(*b);
    if (std::abs(pa.y - pb.y) > ROW_TOLERANCE) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  const auto at = std::find(order.begin(), order.end(), from);
  if (at == order.end()) return step > 0 ? order.front() : order.back();
  const auto count = static_cast<std::ptrdiff_t>(order.size());
  const std::ptrdiff_t index = ((at - order.begin()) + (step > 0 ? 1 : -1) + count) % count;
  return order[static_cast<size_t>(index)];
}

SelectionState UiSystem::StateOf(const Selectable& control) const {
  if (!control.IsInteractable()) return SelectionState::Disabled;
  const bool over = &control == _hovered.get();
  if (&control == _pressed.get() && over) return SelectionState::Pressed;
  if (&control == _selected.get()) return SelectionState::Selected;
  return over ? SelectionState::Highlighted : SelectionState::Normal;
}

void UiSystem::Paint() {
  const float deltaTime = Time::unscaledDeltaTime();
  if (!_overlay) {
    // No picture: the controls still show their state to whoever asks, and nothing is drawn.
    for (Selectable* control : _controls) control->UpdateState(StateOf(*control), deltaTime);
    return;
  }
  // Typing and navigation may have changed the tree, so it is walked afresh.
  UiPainter painter(*_overlay);
  // The ring is for keyboard and pad players: a click shows where it landed by itself.
  const Selectable* focused = !_focusFromPointer && Navigable(selected()) && !selected()->showsOwnFocus() ? selected() : nullptr;
  for (Canvas* canvas : _canvases) {
    const float scale = canvas->scaleFactor();
    std::optional<float> ringAlpha;
    WalkCanvas(
        *canvas,
        [&](Entity& entity, const WalkState& state) {
          ForEachEnabled<Selectable>(entity, [&](Selectable& control) { control.UpdateState(StateOf(control), deltaTime); });
          if (state.alpha <= 0) return;
          if (focused && &entity == &focused->entity()) ringAlpha = state.alpha;
          ForEachEnabled<Graphic>(entity, [&](Graphic& graphic) {
            painter.Begin(entity.transform().localToWorldMatrix(), state.alpha, scale);
            graphic.Populate(painter);
          });
        },
        [&](Entity& entity, const WalkState& state) {
          const InputField* field = entity.GetComponent<InputField>();
          if (!field || !field->isEditing() || !field->textComponent()) return;
          painter.Begin(field->textComponent()->rectTransform().localToWorldMatrix(), state.alpha, scale);
          field->PopulateCaret(painter);
        });
    if (ringAlpha) PaintFocusRing(painter, *focused, *ringAlpha, scale);
  }
}

} // namespace vb
