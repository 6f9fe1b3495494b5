#include "content/cars/MeshKit.h"

#include <cstdint>
#include <utility>

MeshKit& MeshKit::Add(const vb::Mesh& part, const vb::Vec3& position, const vb::Color& paint, const vb::Quat& rotation,
                      const vb::Vec3& scale) {
  vb::Mesh& mesh = *_mesh;
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < part.vertices.size(); ++i) {
    const vb::Vec3& v = part.vertices[i];
    mesh.vertices.push_back(position + rotation * vb::Vec3{v.x * scale.x, v.y * scale.y, v.z * scale.z});
    // A normal scales by the inverse of the shape's scale, so a stretched box keeps its faces lit right.
    const vb::Vec3 n = i < part.normals.size() ? part.normals[i] : vb::Vec3::up();
    mesh.normals.push_back((rotation * vb::Vec3{n.x / scale.x, n.y / scale.y, n.z / scale.z}).normalized());
    mesh.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : vb::Vec2{});
    mesh.colors.push_back(i < part.colors.size() ? part.colors[i] * paint : paint);
  }
  for (uint32_t index : part.indices) mesh.indices.push_back(base + index);
  return *this;
}

std::shared_ptr<vb::Mesh> MeshKit::Build() {
  _mesh->MarkChanged();
  return std::exchange(_mesh, std::make_shared<vb::Mesh>());
}
