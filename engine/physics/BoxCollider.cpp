#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletBridge.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

// Bullet rounds box corners by this margin, kept inside the box; a thin box gets a thinner one so that its
// inner core does not turn inside out.
constexpr float BOX_MARGIN = 0.04f;

} // namespace

void BoxCollider::SetSize(const Vec3& size) {
  _size = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& scale) {
  const Vec3 halfExtents = Vec3::Scale(Vec3(std::fabs(_size.x), std::fabs(_size.y), std::fabs(_size.z)), scale) * 0.5f;
  const float thinnest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  if (!(thinnest > 0.0f)) return nullptr;
  auto box = std::make_unique<btBoxShape>(ToBullet(halfExtents));
  box->setMargin(std::min(BOX_MARGIN, thinnest * 0.5f));
  return box;
}

} // namespace vb
