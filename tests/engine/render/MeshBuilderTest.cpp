#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace vb {
namespace {

struct Shape {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vec3 size;   ///< of the bounds
  bool convex; ///< every face looks away from the centre
};

const Shape SHAPES[] = {
    {"box",
     [] {
       return MeshBuilder::Box({2, 1, 3});
     },
     {2, 1, 3},
     true},
    {"rounded box",
     [] {
       return MeshBuilder::RoundedBox({2, 1, 3}, 0.3f, 3);
     },
     {2, 1, 3},
     true},
    {"fully rounded box",
     [] {
       return MeshBuilder::RoundedBox({1, 1, 1}, 0.5f, 4);
     },
     {1, 1, 1},
     true},
    {"sphere", [] { return MeshBuilder::Sphere(1.5f, 16, 8); }, {3, 3, 3}, true},
    {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 12); }, {1, 2, 1}, true},
    {"ring", [] { return MeshBuilder::Ring(1, 2, 0.5f, 16); }, {4, 0.5f, 4}, false},
    {"flat ring", [] { return MeshBuilder::Ring(1, 2, 0, 16); }, {4, 0, 4}, false},
    {"plane", [] { return MeshBuilder::Plane(4, 2, 3); }, {4, 0, 2}, false},
    {"arrow", [] { return MeshBuilder::Arrow(2, 1, 0.2f); }, {1, 0.2f, 2}, false},
    {"soft disc", [] { return MeshBuilder::SoftDisc(1, 12); }, {2, 0, 2}, false},
};

TEST(MeshBuilderTest, ShapesAreWellFormed) {
  for (const Shape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    const std::shared_ptr<Mesh> mesh = shape.make();
    ASSERT_GT(mesh->triangleCount(), 0);
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->uvs.size(), mesh->vertices.size());
    for (uint32_t index : mesh->indices) ASSERT_LT(index, mesh->vertices.size());
    for (const Vec3& n : mesh->normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    EXPECT_LT((mesh->bounds().size() - shape.size).magnitude(), 1e-4f);
  }
}

TEST(MeshBuilderTest, FrontFacesWindClockwiseSeenFromOutside) {
  for (const Shape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    const std::shared_ptr<Mesh> mesh = shape.make();
    const Vec3 centre = mesh->bounds().center;
    int checked = 0;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
      const Vec3& a = mesh->vertices[mesh->indices[i]];
      const Vec3& b = mesh->vertices[mesh->indices[i + 1]];
      const Vec3& c = mesh->vertices[mesh->indices[i + 2]];
      const Vec3 face = Vec3::Cross(b - a, c - a);
      if (face.magnitude() < 1e-6f) continue; // pole and centre slivers
      ++checked;
      const Vec3 normals =
          mesh->normals[mesh->indices[i]] + mesh->normals[mesh->indices[i + 1]] + mesh->normals[mesh->indices[i + 2]];
      ASSERT_GT(Vec3::Dot(face, normals), 0) << "triangle " << i / 3 << " faces against its normals";
      if (shape.convex) {
        ASSERT_GT(Vec3::Dot(face, (a + b + c) / 3 - centre), 0) << "triangle " << i / 3 << " faces inwards";
      }
    }
    EXPECT_GT(checked, 0);
  }
}

TEST(MeshBuilderTest, RoundedBoxKeepsItsFlatFacesAndRoundsItsCorners) {
  const std::shared_ptr<Mesh> mesh = MeshBuilder::RoundedBox({2, 2, 2}, 0.5f, 3);
  const Vec3 inner{0.5f, 0.5f, 0.5f};
  for (const Vec3& v : mesh->vertices) {
    // Every vertex lies `radius` away from the inner box.
    const Vec3 core = Vec3::Max(-inner, Vec3::Min(inner, v));
    ASSERT_NEAR(Vec3::Distance(v, core), 0.5f, 1e-4f);
  }
}

TEST(MeshBuilderTest, SoftDiscFadesFromCentreToRim) {
  const std::shared_ptr<Mesh> mesh = MeshBuilder::SoftDisc(2, 8);
  ASSERT_EQ(mesh->colors.size(), mesh->vertices.size());
  for (size_t i = 0; i < mesh->vertices.size(); ++i)
    EXPECT_FLOAT_EQ(mesh->colors[i].a, mesh->vertices[i] == Vec3::zero() ? 1.0f : 0.0f);
}

TEST(MeshBuilderTest, MeshIdentityAndVersion) {
  Mesh mesh;
  const Mesh copy = mesh;
  EXPECT_NE(copy.id(), mesh.id()) << "a copy is a new asset";
  const uint64_t before = mesh.version();
  mesh.vertices = {{-1, 0, 0}, {1, 2, 3}};
  mesh.MarkChanged();
  EXPECT_GT(mesh.version(), before);
  EXPECT_EQ(mesh.bounds().min(), Vec3(-1, 0, 0));
  EXPECT_EQ(mesh.bounds().max(), Vec3(1, 2, 3));
}

} // namespace
} // namespace vb
