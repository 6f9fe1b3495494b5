#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace vb {
class Entity;
class TrailRenderer;
class Transform;
} // namespace vb

/// The skid marks of one car, reused once they have faded: a slide takes a faded mark (or makes one when all
/// are still showing), so a match lays marks without making and removing entities all the time. A mark
/// somebody destroyed is simply made again.
class SkidMarkPool {
public:
  /// Marks `width` wide that fade over `fadeSecs`.
  SkidMarkPool(float width, float fadeSecs) : _width(width), _fadeSecs(fadeSecs) {}

  /// A mark with no points under `parent`: a faded one that lies free, else a new one.
  vb::Entity& Take(vb::Transform* parent);

private:
  vb::Entity& Make(vb::Transform* parent) const;

  float _width;
  float _fadeSecs;
  std::vector<vb::Ref<vb::TrailRenderer>> _marks;
};
