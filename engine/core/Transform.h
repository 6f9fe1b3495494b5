#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <string_view>
#include <vector>

namespace vb {

/// Whether a move or turn is measured in the transform's own axes or the world's.
enum class Space { Self, World };

/// Placement of an entity: a local pose relative to the parent, and the hierarchy of entities.
class Transform final : public Component {
public:
  Transform();
  Transform(const Transform& other);

  Vec3 position() const;
  void SetPosition(const Vec3& position);
  Vec3 localPosition() const { return _localPosition; }
  void SetLocalPosition(const Vec3& position);
  Quat rotation() const;
  void SetRotation(const Quat& rotation);
  Quat localRotation() const { return _localRotation; }
  void SetLocalRotation(const Quat& rotation);
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  /// World rotation as Euler angles in degrees (each in [0, 360)).
  Vec3 eulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);
  Vec3 localScale() const { return _localScale; }
  void SetLocalScale(const Vec3& scale);
  /// World scale (exact without rotated, non-uniformly scaled ancestors).
  Vec3 lossyScale() const;

  /// The world directions of the local +z, +x and +y axes.
  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  /// Turns so that forward points along the direction.
  void SetForward(const Vec3& direction);

  Transform* parent() const { return _parent; }
  /// Re-parents (null: to the scene root). With `worldPositionStays` the world pose is kept, else the local
  /// pose. Refuses a parent inside this transform's own subtree.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  /// The descendant at a path of child names ("Body/Wheel"), or null.
  Transform* Find(std::string_view path) const;
  /// The topmost ancestor (itself for a root).
  Transform& root();
  /// True when this transform is `other` or lies below it.
  bool IsChildOf(const Transform& other) const;

  /// Turns so that forward points at the target, with up as close to `worldUp` as it can be.
  void LookAt(const Vec3& target, const Vec3& worldUp = Vec3::up());
  void LookAt(const Transform& target, const Vec3& worldUp = Vec3::up());
  void Translate(const Vec3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& point) const;
  Vec3 InverseTransformPoint(const Vec3& point) const;
  /// Rotates a direction from local to world space (no scale).
  Vec3 TransformDirection(const Vec3& direction) const;
  Vec3 InverseTransformDirection(const Vec3& direction) const;
  /// Rotates and scales a vector from local to world space.
  Vec3 TransformVector(const Vec3& vector) const;
  Vec3 InverseTransformVector(const Vec3& vector) const;

  /// Where this transform is drawn this frame, the pose cameras, screen tags and renderers follow. Moved by the
  /// last physics step (itself or the nearest ancestor so moved), it is the pose between that step's start and
  /// end at the fraction of a step the frame's time has passed it, so motion shows evenly at any frame rate
  /// (one step behind the simulation); otherwise the pose itself. Game logic reads position() and rotation().
  Vec3 drawnPosition() const;
  Quat drawnRotation() const;
  Matrix4x4 drawnLocalToWorldMatrix() const;
  /// The physics calls this after a step at game time `stepTime` moved the transform from the world pose
  /// given to its pose now; any later move of it (or of an ancestor) draws it where it is again.
  void RecordStepMotion(const Vec3& fromPosition, const Quat& fromRotation, double stepTime);
  /// Draws this transform, and what hangs below it, at this world pose instead of where it is, until
  /// ClearDrawnPose; the pose itself, which game logic reads, does not change (a replay shows recorded poses so).
  void SetDrawnPose(const Vec3& position, const Quat& rotation);
  /// Draws the transform where it is again.
  void ClearDrawnPose() { _drawnPose.set = false; }
  /// True while SetDrawnPose holds.
  bool hasDrawnPose() const { return _drawnPose.set; }

  /// Set whenever the pose of this transform or an ancestor changes; whoever reads it clears it.
  bool hasChanged() const { return _hasChanged; }
  void ClearChanged() { _hasChanged = false; }
  /// Counts the changes of the world pose (as hasChanged, but nobody clears it): equal counts, same pose.
  uint32_t poseVersion() const { return _poseVersion; }

private:
  friend class Entity;
  friend class World;
  void MarkChanged();
  /// Drops the remembered world matrix here and below (the hierarchy above changed).
  void ForgetWorldMatrix();
  void Detach();
  /// This transform or the nearest ancestor drawn elsewhere than it stands: with a drawn pose set, or moved by the
  /// world's last physics step and not since; null when none is.
  const Transform* StepMover() const;
  /// How far the frame's time is past a step mover's step, in steps (0 to 1).
  float StepFraction() const;
  /// The world turn from a step mover's rotation to its drawn rotation at that fraction.
  Quat DrawTurn(float fraction) const;
  /// The world rigid motion from a step mover's pose to its drawn pose.
  Matrix4x4 DrawOffset() const;

  /// The last physics step's move: its start pose, its time, and whether the transform still stands at its end.
  struct StepMotion {
    Vec3 fromPosition;
    Quat fromRotation = Quat::identity();
    double stepTime = 0;
    bool current = false;
  };

  Vec3 _localPosition = Vec3::zero();
  Quat _localRotation = Quat::identity();
  Vec3 _localScale = Vec3::one();
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  bool _hasChanged = true;
  StepMotion _stepMotion;
  /// The pose SetDrawnPose asked for; it outranks the step's motion.
  struct DrawnPose {
    Vec3 position;
    Quat rotation = Quat::identity();
    bool set = false;
  };
  DrawnPose _drawnPose;
  /// localToWorldMatrix, remembered until this transform or one above it changes.
  mutable Matrix4x4 _localToWorld;
  mutable bool _localToWorldKnown = false;
  uint32_t _poseVersion = 0;
};

} // namespace vb
