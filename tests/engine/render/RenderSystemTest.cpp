#include "engine/render/RenderSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

class RenderSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    world.AddSystem(render);
  }

  Camera& AddCamera(const std::string& name, int depth, uint32_t mask = ~0u) {
    Entity& entity = Entity::Create(name);
    entity.transform().SetPosition({0, 0, -10});
    Camera& camera = entity.AddComponent<Camera>();
    camera.depth = depth;
    camera.cullingMask = mask;
    return camera;
  }

  MeshRenderer& AddBox(int layer, ShaderKind kind = ShaderKind::Lit) {
    Entity& entity = Entity::Create("Box");
    entity.SetLayer(layer);
    return entity.AddComponent<MeshRenderer>(MeshBuilder::Box(Vec3::one()), Material::Create(kind));
  }

  RenderSystem render{std::make_unique<NullRenderBackend>()};
  World world;
};

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderWithTheirCullingMasks) {
  AddCamera("Interface", 5, 1u << 5);
  AddCamera("Scene", 0, ~(1u << 5));
  AddCamera("Off", -3).SetEnabled(false);
  AddBox(0);
  AddBox(0);
  AddBox(5);
  AddBox(8, ShaderKind::Transparent);
  world.RunFrame(0.02);

  const std::vector<RenderStats::Pass>& passes = render.stats().passes;
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].camera, "Scene");
  EXPECT_EQ(passes[0].opaque, 2);
  EXPECT_EQ(passes[0].blended, 1);
  EXPECT_EQ(passes[1].camera, "Interface");
  EXPECT_EQ(passes[1].opaque, 1);
  EXPECT_EQ(passes[1].blended, 0);
}

TEST_F(RenderSystemTest, DisabledRenderersAndInactiveEntitiesDrawNothing) {
  AddCamera("Main", 0);
  AddBox(0).SetEnabled(false);
  AddBox(0).entity().SetActive(false);
  AddBox(0).mesh = nullptr;
  AddBox(0);
  world.RunFrame(0.02);
  ASSERT_EQ(render.stats().passes.size(), 1u);
  EXPECT_EQ(render.stats().passes[0].opaque, 1);
}

TEST_F(RenderSystemTest, OverlayIsCountedAndEmptiedEachFrame) {
  render.overlay().AddQuad({0, 0}, {10, 10}, {0, 0}, {1, 1}, Color::white());
  render.overlay().AddQuad({20, 0}, {30, 10}, {0, 0}, {1, 1}, Color::white());
  world.RunFrame(0.02);
  EXPECT_EQ(render.stats().overlayTriangles, 4u);
  EXPECT_TRUE(render.overlay().vertices().empty());
  world.RunFrame(0.02);
  EXPECT_EQ(render.stats().overlayTriangles, 0u);
}

TEST_F(RenderSystemTest, HeadlessHasNoPictureToSave) {
  LogCapture capture;
  PixelImage image;
  EXPECT_FALSE(Screenshot::ReadPixels({0, 0, 10, 10}, image));
  EXPECT_TRUE(capture.Contains("no picture"));

  bool saved = true;
  int calls = 0;
  render.RequestScreenshot("/tmp/never-written.png", [&](bool ok) {
    saved = ok;
    ++calls;
  });
  world.RunFrame(0.02);
  world.RunFrame(0.02);
  EXPECT_EQ(calls, 1) << "one request, one answer";
  EXPECT_FALSE(saved);
}

TEST_F(RenderSystemTest, QueuesSortForDrawing) {
  RenderPass pass;
  pass.cameraPosition = Vec3::zero();
  std::vector<std::unique_ptr<Mesh>> scratch;
  RenderCollector collector(pass, Vec3::right(), Vec3::up(), scratch);
  const auto mesh = MeshBuilder::Box(Vec3::one());
  const Material solid(ShaderKind::Lit), glass(ShaderKind::Transparent);
  for (const float z : {5.0f, 1.0f, 9.0f}) {
    collector.Add(*mesh, solid, Matrix4x4::Translate({0, 0, z}));
    collector.Add(*mesh, glass, Matrix4x4::Translate({0, 0, z}));
  }
  collector.Finish();
  ASSERT_EQ(pass.opaque.size(), 3u);
  ASSERT_EQ(pass.blended.size(), 3u);
  EXPECT_FLOAT_EQ(pass.opaque[0].distance, 1);
  EXPECT_FLOAT_EQ(pass.opaque[2].distance, 9);
  EXPECT_FLOAT_EQ(pass.blended[0].distance, 9) << "blended far to near";
  EXPECT_FLOAT_EQ(pass.blended[2].distance, 1);
}

TEST_F(RenderSystemTest, AFadedMeshIsDrawnBlendedAtItsOpacityAndAVanishedOneNotAtAll) {
  RenderPass pass;
  std::vector<std::unique_ptr<Mesh>> scratch;
  RenderCollector collector(pass, Vec3::right(), Vec3::up(), scratch);
  const auto mesh = MeshBuilder::Box(Vec3::one());
  const Material solid(ShaderKind::Lit), glass(ShaderKind::Transparent);
  struct Row {
    const Material* material;
    float opacity;
    size_t opaque, blended;
  };
  const Row rows[] = {{&solid, 1, 1, 0}, {&solid, 0.3f, 0, 1}, {&glass, 0.5f, 0, 1}, {&solid, 0, 0, 0}, {&glass, 0, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.opacity);
    pass.opaque.clear();
    pass.blended.clear();
    collector.Add(*mesh, *row.material, Matrix4x4::Translate({0, 0, 5}), false, false, row.opacity);
    ASSERT_EQ(pass.opaque.size(), row.opaque);
    ASSERT_EQ(pass.blended.size(), row.blended);
    if (row.blended) EXPECT_FLOAT_EQ(pass.blended[0].opacity, row.opacity);
  }
}

TEST_F(RenderSystemTest, MeshesOutsideTheViewAreLeftOutAndCastersOnlyWhereTheirShadowMayShow) {
  AddCamera("Main", 0); // at z = -10 looking along +z; the default light falls steeply towards +z
  constexpr RenderQuality LOW = RenderQuality::Low, MEDIUM = RenderQuality::Medium;
  struct Row {
    const char* what;
    Vec3 position;
    float scale;
    bool castsShadow;
    bool blobShadow;
    RenderQuality quality;
    bool drawn;
    bool cast;
  };
  const Row rows[] = {
      {"in front", {0, 0, 0}, 1, false, false, LOW, true, false},
      {"behind the camera", {0, 0, -20}, 1, false, false, LOW, false, false},
      {"far off to the right", {60, 0, 0}, 1, false, false, LOW, false, false},
      {"beyond the far plane", {0, 0, 1100}, 1, false, false, LOW, false, false},
      {"off to the right but big enough to reach in", {60, 0, 0}, 100, false, false, LOW, true, false},
      {"a caster in front, with a shadow map", {0, 0, 0}, 1, true, false, MEDIUM, true, true},
      {"a caster in front, without one", {0, 0, 0}, 1, true, false, LOW, true, false},
      {"high behind the camera, its shadow falling into view", {0, 20, -20}, 1, true, false, MEDIUM, false, true},
      {"on the floor behind the camera, its shadow under it", {0, 0, -20}, 1, true, false, MEDIUM, false, false},
      {"a blob shadow without a shadow map", {0, 0, 0}, 1, false, true, LOW, true, false},
      {"a blob shadow with one: faint, so blended", {0, 0, 0}, 1, false, true, MEDIUM, false, false},
  };
  for (const Row& row : rows) {
    render.SetQuality(row.quality);
    MeshRenderer& box = AddBox(0);
    box.transform().SetPosition(row.position);
    box.transform().SetLocalScale(Vec3::one() * row.scale);
    box.castsShadow = row.castsShadow;
    box.blobShadow = row.blobShadow;
    world.RunFrame(0.02);
    ASSERT_EQ(render.stats().passes.size(), 1u);
    EXPECT_EQ(render.stats().passes[0].opaque, row.drawn ? 1 : 0) << row.what;
    EXPECT_EQ(render.stats().passes[0].blended, row.blobShadow && row.quality == MEDIUM ? 1 : 0) << row.what;
    EXPECT_EQ(render.stats().passes[0].casters, row.cast ? 1 : 0) << row.what;
    Destroy(box.entity());
    world.RunFrame(0.02);
  }
}

TEST_F(RenderSystemTest, TwoViewsShareOneShadowMapDrawnForTheCastersOfBoth) {
  // Two views side by side, looking opposite ways along z; one caster in front of each, one seen by both.
  Camera& ahead = AddCamera("Ahead", 0);
  ahead.rect = {0, 0, 0.5f, 1};
  Camera& back = AddCamera("Back", 1);
  back.rect = {0.5f, 0, 0.5f, 1};
  back.transform().SetPosition({0, 0, 10});
  back.transform().SetEulerAngles({0, 180, 0});
  for (const float z : {5.0f, -25.0f, 0.0f}) {
    MeshRenderer& box = AddBox(0);
    box.transform().SetPosition({0, 0, z});
    box.castsShadow = true;
  }
  struct Row {
    RenderQuality quality;
    int firstCasters, secondCasters;
    bool shared;
  };
  const Row rows[] = {{RenderQuality::Medium, 3, 0, true}, {RenderQuality::Low, 0, 0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(QualityName(row.quality));
    render.SetQuality(row.quality);
    world.RunFrame(0.02);
    const std::vector<RenderStats::Pass>& passes = render.stats().passes;
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].casters, row.firstCasters) << "the first view's map holds the casters of both views, once each";
    EXPECT_EQ(passes[1].casters, row.secondCasters);
    EXPECT_FALSE(passes[0].sharesShadowMap);
    EXPECT_EQ(passes[1].sharesShadowMap, row.shared);
  }
}

TEST_F(RenderSystemTest, ActiveIsTheNewestLiveSystem) {
  EXPECT_EQ(RenderSystem::active(), &render);
  {
    RenderSystem inner(std::make_unique<NullRenderBackend>());
    EXPECT_EQ(RenderSystem::active(), &inner);
  }
  EXPECT_EQ(RenderSystem::active(), &render);
}

} // namespace
} // namespace vb
