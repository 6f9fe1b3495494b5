#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace vb {

class Entity;

/// An interface rectangle: where the entity sits inside its parent's rectangle. Anchors are fractions of the
/// parent's rectangle; the anchored position is the pivot's offset from the anchor reference point; the size is
/// the anchors' span plus sizeDelta. The entity's Transform keeps rotation and scale, and its local position is
/// derived from the anchors (a position written straight to the Transform is taken over as an offset). Every
/// setter brings the Transform up to date at once; a change of a parent's size reaches the children when they are
/// next measured or laid out.
/// World space of an overlay canvas is screen pixels, origin lower-left.
class RectTransform final : public Component {
public:
  /// An axis of the rectangle.
  enum class Axis { Horizontal, Vertical };

  /// The lower-left and upper-right anchors, as fractions of the parent's rectangle.
  Vec2 anchorMin() const { return _anchorMin; }
  void SetAnchorMin(const Vec2& anchor);
  Vec2 anchorMax() const { return _anchorMax; }
  void SetAnchorMax(const Vec2& anchor);
  /// Sets both anchors.
  void SetAnchors(const Vec2& min, const Vec2& max);
  /// The point the rectangle turns, scales and is placed around, as a fraction of its own size.
  Vec2 pivot() const { return _pivot; }
  void SetPivot(const Vec2& pivot);
  /// Offset of the pivot from the anchor reference point, in the parent's units.
  Vec2 anchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(const Vec2& position);
  /// Size beyond the span of the anchors (the plain size when both anchors coincide).
  Vec2 sizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(const Vec2& size);
  /// Lower-left corner relative to the lower-left anchor.
  Vec2 offsetMin() const;
  void SetOffsetMin(const Vec2& offset);
  /// Upper-right corner relative to the upper-right anchor.
  Vec2 offsetMax() const;
  void SetOffsetMax(const Vec2& offset);
  /// Gives the rectangle this size along one axis, keeping its anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors, pivot, position and size in one call (a common way content places a widget).
  void Place(const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& anchoredPosition, const Vec2& sizeDelta,
             const Vec2& pivot = {0.5f, 0.5f});

  /// The rectangle in local space, relative to the pivot.
  Rect rect() const;
  /// The rectangle of the parent (empty when the parent has none).
  Rect parentRect() const;
  /// The parent's rectangle component, or null.
  RectTransform* parentRectTransform() const;
  /// Local corners, counter-clockwise from lower-left (z = 0).
  void GetLocalCorners(Vec3 (&corners)[4]) const;
  /// World corners (screen pixels for an overlay canvas), counter-clockwise from lower-left.
  void GetWorldCorners(Vec3 (&corners)[4]) const;
  /// World position of the pivot.
  Vec3 position() const;
  /// Moves the pivot to a world position by changing the anchored position.
  void SetPosition(const Vec3& world);
  /// The local-to-world matrix with the local positions of this rectangle and its ancestors brought up to date.
  Matrix4x4 localToWorldMatrix() const;

  /// Brings the Transform's local position of this rectangle and its ancestors in line with their anchors.
  void SyncPose() const;
  /// Brings this rectangle's local position in line with its anchors inside `parent` (the parent's rectangle),
  /// assuming the ancestors are already up to date. Layout passes that walk down the tree call this.
  void SyncSelf(const Rect& parent) const;
  /// This rectangle inside a parent rectangle.
  Rect RectIn(const Rect& parent) const;

  /// The entity's rectangle, added when it has none.
  static RectTransform& On(Entity& entity);

  /// Screen point to local point of the rectangle, with no camera (overlay canvas); false when the rectangle's
  /// plane is seen edge-on.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vec2& screenPoint, Vec2& localPoint);
  /// The same conversion for any local-to-world matrix.
  static bool ScreenPointToLocalPoint(const Matrix4x4& localToWorld, const Vec2& screenPoint, Vec2& localPoint);
  /// True when the screen point falls inside the rectangle.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vec2& screenPoint);
  /// Screen point of a world point of an overlay canvas (no camera): its x and y.
  static Vec2 WorldToScreenPoint(const Vec3& world) { return {world.x, world.y}; }

private:
  friend class Canvas;
  /// Applies a change with the pose synced before (taking over a write made straight to the Transform) and after.
  template <class Fn>
  void Change(Fn&& change) {
    SyncPose();
    change();
    SyncPose();
  }
  /// Sets everything without syncing (the canvas fitting itself while a sync runs).
  void Assign(const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& anchoredPosition, const Vec2& sizeDelta,
              const Vec2& pivot);
  Vec2 AnchorReference(const Rect& parent) const;
  /// SyncPose that also returns this rectangle.
  Rect SyncChain() const;

  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  // Mutable: writes made straight to the Transform are folded into the anchored position when the pose syncs.
  mutable Vec2 _anchoredPosition{0, 0};
  Vec2 _sizeDelta{100, 100};
  mutable Vec2 _lastWritten{0, 0}; ///< the local position this rectangle last gave its Transform
  mutable bool _hasWritten = false;
};

} // namespace vb
