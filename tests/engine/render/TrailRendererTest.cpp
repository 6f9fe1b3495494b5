#include "engine/render/TrailRenderer.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCollector.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

class TrailRendererTest : public ::testing::Test {
protected:
  void SetUp() override {
    trail = &Entity::Create("Skid").AddComponent<TrailRenderer>();
    trail->time = 1;
    trail->width = 0.4f;
    trail->minVertexDistance = 0.5f;
  }

  /// Moves the trail along +z by `step` per frame of 0.1 s.
  void Drive(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      trail->transform().Translate({0, 0, step}, Space::World);
      world.RunFrame(0.1);
    }
  }

  const Mesh* Ribbon() {
    pass = {};
    RenderCollector collector(pass, Vec3::right(), Vec3::up(), scratch);
    trail->Collect(collector);
    return pass.blended.empty() ? nullptr : pass.blended[0].mesh;
  }

  World world;
  TrailRenderer* trail = nullptr;
  RenderPass pass;
  std::vector<std::unique_ptr<Mesh>> scratch;
};

TEST_F(TrailRendererTest, DropsPointsEveryMinimumDistanceWhileEmitting) {
  trail->time = 100;
  struct Row {
    const char* what;
    bool emitting;
    float step;
    int frames;
    int added;
  };
  const Row rows[] = {
      {"first frame lays the start", true, 0, 1, 1},
      {"short steps add up", true, 0.25f, 4, 2},
      {"long steps add one each", true, 0.6f, 3, 3},
      {"not emitting", false, 0.6f, 3, 0},
  };
  for (const Row& row : rows) {
    trail->emitting = row.emitting;
    const int before = trail->positionCount();
    Drive(row.frames, row.step);
    EXPECT_EQ(trail->positionCount() - before, row.added) << row.what;
  }
}

TEST_F(TrailRendererTest, PointsFadeAndExpireAfterTheirTime) {
  trail->time = 0.95f; // clear of the frame edges
  Drive(5, 0.6f);
  ASSERT_EQ(trail->positionCount(), 5);
  const Mesh* ribbon = Ribbon();
  ASSERT_NE(ribbon, nullptr);
  EXPECT_LT(ribbon->colors.front().a, ribbon->colors.back().a) << "the tail is older and fainter";
  EXPECT_NEAR(ribbon->colors.back().a, trail->color.a, 1e-4f);

  trail->emitting = false;
  Drive(9, 0);
  EXPECT_EQ(trail->positionCount(), 1) << "only the newest point is younger than its time";
  Drive(1, 0);
  EXPECT_EQ(trail->positionCount(), 0);
  EXPECT_EQ(Ribbon(), nullptr);
}

TEST_F(TrailRendererTest, RibbonLiesFlatAcrossThePath) {
  Drive(3, 1);
  const Mesh* ribbon = Ribbon();
  ASSERT_NE(ribbon, nullptr);
  ASSERT_EQ(ribbon->vertices.size(), 6u);
  for (const Vec3& v : ribbon->vertices) EXPECT_NEAR(std::abs(v.x), 0.2f, 1e-4f) << "half the width either side of the path";
  EXPECT_NEAR(ribbon->bounds().size().y, 0, 1e-5f);
  for (size_t i = 0; i < ribbon->indices.size(); i += 3) {
    const Vec3& a = ribbon->vertices[ribbon->indices[i]];
    const Vec3 face = Vec3::Cross(ribbon->vertices[ribbon->indices[i + 1]] - a, ribbon->vertices[ribbon->indices[i + 2]] - a);
    EXPECT_GT(face.y, 0) << "faces up";
  }
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

} // namespace
} // namespace vb
