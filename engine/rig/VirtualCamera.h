#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "engine/rig/CameraState.h"

#include <cstdint>

namespace vb {

class Transform;

/// A camera placement the brain on the screen camera can show. It is a candidate exactly while it is
/// active and enabled; among candidates the highest priority is live, and on a tie the one activated
/// last. While live it moves its own entity: it stands at its follow target plus `followOffset` and
/// turns to its look-at target plus `framingOffset`. Following a CameraTargetGroup, it backs off along
/// the offset until every target's sphere fits the view (exactly so when it also looks at the group
/// with no framing offset).
/// Without a follow target it keeps its own position, without a look-at target its own rotation. Targets
/// count where they are drawn (Transform::drawnPosition), so a camera on a moving body moves evenly.
/// A distance limit keeps a spread-out group's first target large on screen, and a stand area keeps
/// the camera out of places it must not stand (it rises instead of backing out of the area).
class VirtualCamera : public Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view

  /// How `followOffset` is read.
  enum class OffsetSpace {
    World,       ///< world axes
    BehindFollow ///< z runs level from the follow target towards the look-at target: a chase view past the follow target
  };

  /// Among active virtual cameras the highest priority is live.
  int priority = 10;
  /// The brains it may be shown by: those whose channel shares a bit with this mask.
  uint32_t channels = 1;
  /// The placement it stands by (set at run time; empty: none).
  Ref<Transform> follow;
  /// The placement it looks at (set at run time; empty: none).
  Ref<Transform> lookAt;
  /// Where it stands relative to the follow target, in world axes; for a group, the direction of
  /// approach and the closest distance.
  Vec3 followOffset{0, 5, -10};
  /// Added to the look-at target's position: the point put in the middle of the view.
  Vec3 framingOffset;
  /// Vertical field of view in degrees.
  float fieldOfView = 60;
  /// Seconds the position takes to close about 63% of a gap to where it should be; 0 follows rigidly.
  float damping = 0;
  /// How `followOffset` is read.
  OffsetSpace offsetSpace = OffsetSpace::World;
  /// The farthest it backs off from a group it follows and looks at (0: no limit). A group that does
  /// not fit is framed around its first target, with as much of the others as fits beside it.
  float maxDistance = 0;
  /// Over the limit, the first target keeps this many times its radius of room from the view's edges.
  float leadRoom = 2.5f;
  /// Where it may stand (a zero size: anywhere). A place outside is pulled in level and raised so the
  /// camera keeps its distance from what it frames.
  Bounds standArea;

  /// Jumps to the pose its targets ask for (the brain calls it when this camera goes live).
  void Place(float aspect);
  /// Moves towards that pose over a frame of `deltaTime` seconds, with damping (the brain calls it each frame while live).
  /// Shown by two brains, it moves once a frame: the second call only turns it to its look point.
  void Track(float aspect, float deltaTime);
  /// The pose and field of view it shows now.
  CameraState state() const;
  /// The yaw (degrees, 0 along +z, positive towards +x) of the view it settles to, worked out from where
  /// its targets are simulated, so it holds without anything drawn; its own yaw without targets.
  float heading() const;
  /// Grows each time it is activated or enabled: the later of two equal priorities wins.
  uint64_t activationOrder() const { return _activationOrder; }

protected:
  /// Takes the next activation number.
  void OnEnable() override;

private:
  /// Where to stand and the point to put in the middle of the view.
  struct Aim {
    Vec3 position;
    Vec3 lookPoint;
  };
  Aim Desired(float aspect) const;
  Vec3 OffsetInWorld(const Vec3& anchor) const;
  Vec3 KeptInStandArea(const Vec3& position, const Vec3& anchor) const;
  void MoveTo(const Vec3& position, const Vec3& lookPoint);

  uint64_t _activationOrder = 0;
  uint64_t _trackedFrame = 0; ///< the frame count of the last Track, plus one (0: never tracked)
};

} // namespace vb
