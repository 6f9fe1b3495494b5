#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <cstdint>

namespace vb {

class Transform;

/// The world pose of a transform as the simulation last saw it, to notice when game code moved it.
class PoseRecord {
public:
  /// Remembers the transform's current world pose.
  void Take(const Transform& transform);
  /// True when the transform's world pose is exactly the remembered one.
  bool Matches(const Transform& transform) const;
  /// The remembered world pose.
  const Vec3& position() const { return _position; }
  const Quat& rotation() const { return _rotation; }

private:
  Vec3 _position;
  Quat _rotation;
  uint32_t _version = 0;
  bool _taken = false;
};

} // namespace vb
