#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

class btTriangleMesh;

namespace vb {

/// A static triangle mesh (arena floors, walls and goals built from triangles), placed at `center` in the
/// entity's own axes. It never joins a body: it stays put unless game code moves its transform.
class MeshCollider : public Collider {
public:
  MeshCollider();
  MeshCollider(const MeshCollider& other);
  ~MeshCollider() override;

  /// Vertex positions in the entity's own axes.
  const std::vector<Vec3>& vertices() const { return _vertices; }
  /// Three vertex indices per triangle.
  const std::vector<uint32_t>& indices() const { return _indices; }
  /// Replaces the triangles; indices outside the vertex list drop their triangle.
  void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);

protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;
  bool canJoinBody() const override { return false; }

private:
  std::vector<Vec3> _vertices;
  std::vector<uint32_t> _indices;
  FreshOnCopy<std::unique_ptr<btTriangleMesh>> _triangles; ///< the scaled copy the Bullet shape reads
};

} // namespace vb
