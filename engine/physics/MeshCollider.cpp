#include "engine/physics/MeshCollider.h"

#include "engine/physics/BulletBridge.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace vb {

MeshCollider::MeshCollider() = default;
MeshCollider::MeshCollider(const MeshCollider& other) = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  _vertices = std::move(vertices);
  _indices = std::move(indices);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vec3& scale) {
  auto triangles = std::make_unique<btTriangleMesh>(true, false);
  const size_t count = _vertices.size();
  for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
    if (_indices[i] >= count || _indices[i + 1] >= count || _indices[i + 2] >= count) continue;
    auto corner = [&](size_t k) { return ToBullet(Vec3::Scale(_vertices[_indices[i + k]], scale)); };
    triangles->addTriangle(corner(0), corner(1), corner(2), false);
  }
  if (triangles->getNumTriangles() == 0) return nullptr;
  auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
  *_triangles = std::move(triangles);
  return shape;
}

} // namespace vb
