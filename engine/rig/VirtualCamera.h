#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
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
class VirtualCamera : public Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  /// Among active virtual cameras the highest priority is live.
  int priority = 10;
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

  /// Jumps to the pose its targets ask for (the brain calls it when this camera goes live).
  void Place(float aspect);
  /// Moves towards that pose over a frame of `deltaTime` seconds, with damping (the brain calls it each frame while live).
  void Track(float aspect, float deltaTime);
  /// The pose and field of view it shows now.
  CameraState state() const;
  /// Grows each time it is activated or enabled: the later of two equal priorities wins.
  uint64_t activationOrder() const { return _activationOrder; }

protected:
  /// Takes the next activation number.
  void OnEnable() override;

private:
  Vec3 DesiredPosition(float aspect) const;
  void MoveTo(const Vec3& position);

  uint64_t _activationOrder = 0;
};

} // namespace vb
