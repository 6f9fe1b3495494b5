#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace vb {
class Transform;
}

/// Keeps a flat shadow under a moving object at the height it had at creation, turned with the object's yaw.
class BlobShadow : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  vb::Ref<vb::Transform> _parent;            ///< the object followed; unset: the shadow's own parent at creation
  float _y = 0;                              ///< world height, taken at creation
  vb::Vec3 _pos;                             ///< the position written each frame

protected:
  void Awake() override;
  void LateUpdate() override;

private:
  vb::Vec3 _followed;   ///< the followed object's drawn position at the last write
  vb::Quat _turn;       ///< its drawn rotation then
  bool _placed = false; ///< written at least once
};
