#include "content/cars/SkidMarkPool.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"

vb::Entity& SkidMarkPool::Take(vb::Transform* parent) {
  vb::Ref<vb::TrailRenderer>* dead = nullptr;
  for (vb::Ref<vb::TrailRenderer>& slot : _marks) {
    vb::TrailRenderer* mark = slot.get();
    if (!mark) {
      dead = &slot;
      continue;
    }
    // Free: left behind by its car (no parent) and faded out (a trail keeps one point where it stands, which
    // draws nothing).
    if (mark->transform().parent() || mark->positionCount() > 1) continue;
    mark->Clear();
    mark->transform().SetParent(parent, false);
    return mark->entity();
  }
  vb::Entity& made = Make(parent);
  vb::Ref<vb::TrailRenderer> trail = made.GetComponent<vb::TrailRenderer>();
  if (dead)
    *dead = trail;
  else
    _marks.push_back(trail);
  return made;
}

vb::Entity& SkidMarkPool::Make(vb::Transform* parent) const {
  vb::Entity& mark = vb::Entity::Create("Skid Mark", parent);
  auto& trail = mark.AddComponent<vb::TrailRenderer>();
  trail.time = _fadeSecs;
  trail.width = _width;
  trail.color = {0.05f, 0.05f, 0.06f, 0.55f};
  trail.minVertexDistance = 0.3f;
  return mark;
}
