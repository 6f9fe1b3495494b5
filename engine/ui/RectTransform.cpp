#include "engine/ui/RectTransform.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace vb {
namespace {

/// A canvas at the top of a rectangle chain fits itself to the screen before anyone measures it.
void RefreshCanvasOf(const Entity& entity) {
  if (Canvas* canvas = entity.GetComponent<Canvas>()) canvas->Refresh();
}

float& AxisOf(Vec2& v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }

} // namespace

RectTransform& RectTransform::On(Entity& entity) {
  if (RectTransform* existing = entity.GetComponent<RectTransform>()) return *existing;
  return entity.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(const Vec2& anchor) {
  Change([&] { _anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(const Vec2& anchor) {
  Change([&] { _anchorMax = anchor; });
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
  Change([&] {
    _anchorMin = min;
    _anchorMax = max;
  });
}

void RectTransform::SetPivot(const Vec2& pivot) {
  Change([&] { _pivot = pivot; });
}

void RectTransform::SetAnchoredPosition(const Vec2& position) {
  Change([&] { _anchoredPosition = position; });
}

void RectTransform::SetSizeDelta(const Vec2& size) {
  Change([&] { _sizeDelta = size; });
}

Vec2 RectTransform::offsetMin() const { return _anchoredPosition - Vec2::Scale(_sizeDelta, _pivot); }

void RectTransform::SetOffsetMin(const Vec2& offset) {
  Change([&] {
    const Vec2 change = offset - offsetMin();
    _sizeDelta -= change;
    _anchoredPosition += Vec2::Scale(change, Vec2::one() - _pivot);
  });
}

Vec2 RectTransform::offsetMax() const { return _anchoredPosition + Vec2::Scale(_sizeDelta, Vec2::one() - _pivot); }

void RectTransform::SetOffsetMax(const Vec2& offset) {
  Change([&] {
    const Vec2 change = offset - offsetMax();
    _sizeDelta += change;
    _anchoredPosition += Vec2::Scale(change, _pivot);
  });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Change([&] {
    Vec2 parentSize = parentRect().size();
    Vec2 span = _anchorMax - _anchorMin;
    AxisOf(_sizeDelta, axis) = size - AxisOf(parentSize, axis) * AxisOf(span, axis);
  });
}

void RectTransform::Place(const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& anchoredPosition, const Vec2& sizeDelta,
                          const Vec2& pivot) {
  Change([&] { Assign(anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot); });
}

void RectTransform::Assign(const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& anchoredPosition, const Vec2& sizeDelta,
                           const Vec2& pivot) {
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  _anchoredPosition = anchoredPosition;
  _sizeDelta = sizeDelta;
  _pivot = pivot;
}

RectTransform* RectTransform::parentRectTransform() const {
  const Transform* parent = transform().parent();
  return parent ? parent->entity().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
  const RectTransform* parent = parentRectTransform();
  return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
  if (!parentRectTransform()) RefreshCanvasOf(entity());
  return RectIn(parentRect());
}

Rect RectTransform::RectIn(const Rect& parent) const {
  const Vec2 size = Vec2::Scale(parent.size(), _anchorMax - _anchorMin) + _sizeDelta;
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
  const Vec2 anchor = _anchorMin + Vec2::Scale(_anchorMax - _anchorMin, _pivot);
  return parent.position() + Vec2::Scale(parent.size(), anchor);
}

void RectTransform::SyncSelf(const Rect& parent) const {
  Transform& t = transform();
  const Vec3 local = t.localPosition();
  if (_hasWritten && (local.x != _lastWritten.x || local.y != _lastWritten.y))
    _anchoredPosition += Vec2(local.x - _lastWritten.x, local.y - _lastWritten.y);
  const Vec2 target = AnchorReference(parent) + _anchoredPosition;
  if (target.x != local.x || target.y != local.y) t.SetLocalPosition({target.x, target.y, local.z});
  _lastWritten = target;
  _hasWritten = true;
}

Rect RectTransform::SyncChain() const {
  Rect parent;
  if (const RectTransform* up = parentRectTransform())
    parent = up->SyncChain();
  else
    RefreshCanvasOf(entity());
  SyncSelf(parent);
  return RectIn(parent);
}

void RectTransform::SyncPose() const { SyncChain(); }

Matrix4x4 RectTransform::localToWorldMatrix() const {
  SyncPose();
  return transform().localToWorldMatrix();
}

void RectTransform::GetLocalCorners(Vec3 (&corners)[4]) const {
  const Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMax(), r.yMin(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMin(), r.yMax(), 0};
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) const {
  const Matrix4x4 toWorld = localToWorldMatrix();
  GetLocalCorners(corners);
  for (Vec3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
}

Vec3 RectTransform::position() const {
  SyncPose();
  return transform().position();
}

void RectTransform::SetPosition(const Vec3& world) {
  SyncPose();
  const Transform& t = transform();
  const Vec3 local = t.parent() ? t.parent()->worldToLocalMatrix().MultiplyPoint3x4(world) : world;
  const Vec3 current = t.localPosition();
  _anchoredPosition += Vec2(local.x - current.x, local.y - current.y);
  SyncSelf(parentRect());
}

bool RectTransform::ScreenPointToLocalPoint(const Matrix4x4& localToWorld, const Vec2& screenPoint, Vec2& localPoint) {
  // The screen point looks straight into the screen (+z) and meets the rectangle's plane.
  // A rectangle scaled to nothing covers no point.
  Matrix4x4 worldToLocal;
  if (!localToWorld.TryInverse(worldToLocal, 1e-12f)) return false;
  const Vec3 normal = localToWorld.MultiplyVector(Vec3::forward());
  const Vec3 planePoint = localToWorld.MultiplyPoint3x4(Vec3::zero());
  if (std::fabs(normal.z) < 1e-6f) return false;
  const Vec3 origin(screenPoint.x, screenPoint.y, 0);
  const float along = Vec3::Dot(normal, planePoint - origin) / normal.z;
  const Vec3 hit = origin + Vec3::forward() * along;
  const Vec3 local = worldToLocal.MultiplyPoint3x4(hit);
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vec2& screenPoint, Vec2& localPoint) {
  return ScreenPointToLocalPoint(rect.localToWorldMatrix(), screenPoint, localPoint);
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, const Vec2& screenPoint) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

} // namespace vb
