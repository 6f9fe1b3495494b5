#include "engine/render/ParticleSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCollector.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

/// A system that emits nothing by itself unless a test asks, with whole-number steps of 1/8 s.
class ParticleSystemTest : public ::testing::Test {
protected:
  ParticleSystem& Make() {
    BuildBatch batch;
    ParticleSystem& ps = Entity::Create("Fx").AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.rateOverTime = 0;
    ps.startLifetime = 1;
    return ps;
  }
  static constexpr float STEP = 0.125f;
  World world;
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitOverTheCycle) {
  ParticleSystem& ps = Make();
  ps.rateOverTime = 8; // one particle per step
  ps.startLifetime = 100;
  ps.duration = 1;
  ps.bursts = {{0, 20}, {0.5f, 5}};
  ps.Play();
  struct Row {
    float until;
    int count;
  };
  // The burst at 0 comes with the first step; the one at 0.5 with the step that reaches past it.
  const Row rows[] = {{0.125f, 21}, {0.5f, 24}, {0.625f, 30}, {1.0f, 33}, {1.125f, 54}};
  float t = 0;
  for (const Row& row : rows) {
    for (; t < row.until; t += STEP) ps.Simulate(STEP);
    EXPECT_EQ(ps.particleCount(), row.count) << "at " << row.until;
  }
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FLOAT_EQ(ps.time(), 0.125f) << "looping starts the cycle again";
}

TEST_F(ParticleSystemTest, KeepsCyclingOverOddFrameTimes) {
  ParticleSystem& ps = Make();
  ps.duration = 0.7f;
  ps.rateOverTime = 30;
  ps.startLifetime = 1000;
  ps.maxParticles = 100000;
  ps.Play();
  for (int i = 0; i < 3000; ++i) ps.Simulate(1.0f / 30.0f); // cycle ends fall between frames
  EXPECT_NEAR(ps.particleCount(), 3000, 2);
  EXPECT_GE(ps.time(), 0.0f);
  EXPECT_LT(ps.time(), 0.7f);
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetime) {
  ParticleSystem& ps = Make();
  ps.Emit(6);
  ps.Simulate(0.999f);
  EXPECT_EQ(ps.particleCount(), 6);
  ps.Simulate(0.002f);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishClearRemovesThem) {
  ParticleSystem& ps = Make();
  ps.rateOverTime = 8;
  ps.Play();
  for (int i = 0; i < 4; ++i) ps.Simulate(STEP);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_EQ(ps.particleCount(), 4);
  ps.Simulate(STEP);
  EXPECT_EQ(ps.particleCount(), 4) << "no new ones";
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);

  ps.Play(); // a stopped system starts a fresh cycle
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FLOAT_EQ(ps.time(), 0);
}

TEST_F(ParticleSystemTest, SingleCycleStopsPlayingWhenItsLastParticleDies) {
  ParticleSystem& ps = Make();
  ps.looping = false;
  ps.duration = 0.25f;
  ps.bursts = {{0, 3}};
  ps.Play();
  ps.Simulate(STEP);
  ps.Simulate(STEP);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "its particles are still alive";
  for (int i = 0; i < 7; ++i) ps.Simulate(STEP);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndClearsWhenDeactivated) {
  ParticleSystem& ps = Entity::Create("Fx").AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps.isPlaying());
  world.RunFrame(0.5);
  EXPECT_GT(ps.particleCount(), 0) << "simulated in the frame update";
  ps.entity().SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  ps.entity().SetActive(true);
  EXPECT_TRUE(ps.isPlaying()) << "enabled again, it plays again";
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
  for (const SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    ParticleSystem& ps = Make();
    ps.simulationSpace = space;
    ps.startSpeed = 0;
    ps.shapeRadius = 0;
    ps.Emit(1);
    ps.transform().SetPosition({10, 0, 0});

    RenderPass pass;
    std::vector<std::unique_ptr<Mesh>> scratch;
    RenderCollector collector(pass, Vec3::right(), Vec3::up(), scratch);
    ps.Collect(collector);
    ASSERT_EQ(pass.blended.size(), 1u);
    const Vec3 centre = pass.blended[0].mesh->bounds().center;
    EXPECT_NEAR(centre.x, space == SimulationSpace::Local ? 10.0f : 0.0f, 1e-4f);
  }
}

TEST_F(ParticleSystemTest, QuadsFaceTheCameraSizedAndColouredOverLife) {
  ParticleSystem& ps = Make();
  ps.startSpeed = 0;
  ps.shapeRadius = 0;
  ps.startSize = 2;
  ps.startColor = {Color::red(), Color::red()};
  ps.colorOverLifetime.keys = {{0, Color::white()}, {1, Color(0, 0, 0, 0)}};
  ps.Emit(1);
  ps.Simulate(0.5f);

  RenderPass pass;
  std::vector<std::unique_ptr<Mesh>> scratch;
  RenderCollector collector(pass, Vec3::right(), Vec3::up(), scratch);
  ps.Collect(collector);
  ASSERT_EQ(pass.blended.size(), 1u) << "the default particle material is additive";
  const Mesh& quad = *pass.blended[0].mesh;
  ASSERT_EQ(quad.vertices.size(), 4u);
  EXPECT_EQ(quad.bounds().size(), Vec3(2, 2, 0));
  EXPECT_EQ(quad.colors[0], Color(0.5f, 0, 0, 0.5f)) << "half-way through its life";
  const Vec3 face = Vec3::Cross(quad.vertices[quad.indices[1]] - quad.vertices[quad.indices[0]],
                                quad.vertices[quad.indices[2]] - quad.vertices[quad.indices[0]]);
  EXPECT_LT(face.z, 0) << "faces back towards a camera looking along +z";
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
  ParticleSystem& ps = Make();
  ps.simulationSpace = SimulationSpace::World;
  ps.startSpeed = 0;
  ps.shapeRadius = 0;
  ps.gravityModifier = 1;
  ps.Emit(1);
  for (int i = 0; i < 4; ++i) ps.Simulate(STEP);

  RenderPass pass;
  std::vector<std::unique_ptr<Mesh>> scratch;
  RenderCollector collector(pass, Vec3::right(), Vec3::up(), scratch);
  ps.Collect(collector);
  ASSERT_EQ(pass.blended.size(), 1u);
  // Half a second of free fall is about 1.2 units.
  EXPECT_NEAR(pass.blended[0].mesh->bounds().center.y, -1.2f, 0.25f);
}

TEST(GradientTest, EvaluatesBetweenAndBeyondItsKeys) {
  const Gradient gradient{{{0.25f, Color::black()}, {0.75f, Color::white()}}};
  struct Row {
    float t;
    Color expected;
  };
  const Row rows[] = {
      {0, Color::black()}, {0.25f, Color::black()}, {0.5f, Color::gray()}, {0.75f, Color::white()}, {1, Color::white()}};
  for (const Row& row : rows) EXPECT_EQ(gradient.Evaluate(row.t), row.expected) << row.t;
  EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::white());
}

} // namespace
} // namespace vb
