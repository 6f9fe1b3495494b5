#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <vector>

namespace vb {

class Transform;

/// A placement that stands for several targets at once: its position is their weighted centre and
/// its size the extent of their spheres, and a virtual camera following it stands back far enough to
/// hold every sphere in view. Targets count where they are drawn (Transform::drawnPosition). Targets that
/// are gone or have no weight are left out.
class CameraTargetGroup : public Component {
public:
  /// One member: a placement, how much it pulls the centre, and how much room it needs around it.
  struct Target {
    Ref<Transform> target; ///< the placement framed
    float weight = 1;      ///< its pull on the centre; 0 leaves it out
    float radius = 1;      ///< room kept around it, world units
  };

  /// The members, set by whoever aims the group (at run time too).
  std::vector<Target> targets;

  /// True when no target counts (none left, or none with weight).
  bool isEmpty() const;
  /// The weight-averaged position of the targets; this entity's position when the group is empty.
  Vec3 weightedCenter() const;
  /// The box around every target's sphere; an empty box at the centre when the group is empty.
  Bounds boundingBox() const;
  /// How far from the weighted centre a camera turned by `view`, looking at the centre, must stand so
  /// that every target's sphere lies inside its view (vertical field of view in degrees); 0 when empty.
  float FramingDistance(const Quat& view, float verticalFov, float aspect) const;
  /// The point such a camera, standing at most `maxDistance` back, should look at: the weighted centre
  /// when every sphere fits; otherwise the point nearest the centre, on the way to the first target that
  /// counts, from which that target, with `leadRoom` times its radius, still fits and stands at most a
  /// quarter of `maxDistance` deeper than the centre.
  Vec3 LimitedCenter(const Quat& view, float verticalFov, float aspect, float maxDistance, float leadRoom) const;
  /// Moves this entity to the weighted centre (virtual cameras call it before they read the group).
  void UpdateTransform();

private:
  /// FramingDistance about `center`, over every target or only the first that counts (its radius scaled by `room`).
  float DistanceAbout(const Vec3& center, const Quat& view, float verticalFov, float aspect, bool firstOnly,
                      float room = 1) const;
};

} // namespace vb
