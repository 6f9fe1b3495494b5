#include "engine/core/EngineSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vb {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

/// After the scene is drawn, notes where the red ball shows: the mean column of its pixels.
class BallTracer final : public EngineSystem {
public:
  explicit BallTracer(RenderSystem& render) : _render(render) {}
  std::vector<double> columns;

  void Draw() override {
    PixelImage image;
    if (!_render.ReadPixels({0, 0, WIDTH, HEIGHT}, image)) return;
    double sum = 0, count = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = image.At(x, y);
        if (p[0] > 200 && p[1] < 60 && p[2] < 60) sum += x, ++count;
      }
    columns.push_back(count > 0 ? sum / count : -1);
  }

private:
  RenderSystem& _render;
};

TEST(DrawnMotionWindow, ABallAtSteadySpeedMovesTheSameOnScreenEveryFrame) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  std::unique_ptr<Window> window = Window::Open({"drawn motion", WIDTH, HEIGHT, false, false});
  ASSERT_TRUE(window);
  auto backend = GlRenderBackend::Create(*window);
  ASSERT_TRUE(backend);
  Screen::SetSize(WIDTH, HEIGHT);
  RenderSystem render(std::move(backend));
  BallTracer tracer(render);
  PhysicsWorld physics;
  World world;
  for (EngineSystem* system : {static_cast<EngineSystem*>(window.get()), static_cast<EngineSystem*>(&physics),
                               static_cast<EngineSystem*>(&render), static_cast<EngineSystem*>(&tracer)})
    world.AddSystem(*system);

  Entity& eye = Entity::Create("Camera");
  eye.transform().SetPosition({0, 0, -20});
  eye.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
  Entity& ball = Entity::Create("Ball");
  ball.transform().SetPosition({-8, 0, 0});
  ball.AddComponent<SphereCollider>().SetRadius(1);
  ball.AddComponent<MeshRenderer>(MeshBuilder::Sphere(1), Material::Create(ShaderKind::Unlit, {1, 0, 0, 1}));
  RigidBody& body = ball.AddComponent<RigidBody>();
  body.SetUseGravity(false);
  body.SetDrag(0);
  world.RunFrame(1.0 / 60);
  body.SetVelocity({12, 0, 0});

  // 60-Hz frames over 50-Hz steps: one frame in six has no step, and the ball must not stand still in it.
  constexpr int FRAMES = 36;
  for (int frame = 0; frame < FRAMES; ++frame) world.RunFrame(1.0 / 60);
  for (EngineSystem* system : {static_cast<EngineSystem*>(&tracer), static_cast<EngineSystem*>(&render),
                               static_cast<EngineSystem*>(&physics), static_cast<EngineSystem*>(window.get())})
    world.RemoveSystem(*system);

  ASSERT_EQ(tracer.columns.size(), static_cast<size_t>(FRAMES + 1));
  std::string trace;
  for (double column : tracer.columns) trace += std::to_string(column).substr(0, 6) + " ";
  // 12 units/s at 20 units from a 60-degree camera 360 pixels high: 12 / 60 * 360 / (2 * 20 * tan 30°) pixels a frame.
  const double stride = 12.0 / 60 * HEIGHT / (2 * 20 * 0.57735);
  for (size_t i = 3; i < tracer.columns.size(); ++i) {
    ASSERT_GE(tracer.columns[i - 1], 0) << trace;
    EXPECT_NEAR(tracer.columns[i] - tracer.columns[i - 1], stride, 0.35) << "frame " << i << ": " << trace;
  }
}

} // namespace
} // namespace vb
