#include "content/cars/CarDesigns.h"
#include "content/cars/CarFactory.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/cars/Car.h"
#include "game/match/Gameplay_Driving.h"
#include "tests/engine/render/WindowShot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

/// The cars in a real window over a plain pitch, lit as in the game; skips itself without a display.
class CarsWindow : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    window = vb::Window::Open({"cars", WIDTH, HEIGHT, false, false});
    ASSERT_TRUE(window);
    auto backend = vb::GlRenderBackend::Create(*window);
    ASSERT_TRUE(backend);
    render = std::make_unique<vb::RenderSystem>(std::move(backend));
    world.AddSystem(input);
    world.AddSystem(physics);
    world.AddSystem(*window);
    world.AddSystem(*render);
    vb::Entity& floor = vb::Entity::Create("Floor");
    floor.AddComponent<vb::MeshRenderer>(vb::MeshBuilder::Plane(120, 120, 4),
                                         vb::Material::Create(vb::ShaderKind::Lit, {0.26f, 0.58f, 0.3f, 1}));
    vb::Entity& sun = vb::Entity::Create("Sun");
    sun.transform().SetEulerAngles({55, -35, 0});
    sun.AddComponent<vb::Light>();
  }
  void TearDown() override {
    world.RemoveSystem(*render);
    world.RemoveSystem(*window);
  }

  /// A camera at `from` looking at `at`.
  void Look(const vb::Vec3& from, const vb::Vec3& at) {
    vb::Entity& camera = vb::Entity::Create("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(from);
    camera.transform().LookAt(at);
    camera.AddComponent<vb::Camera>().backgroundColor = {0.45f, 0.65f, 0.9f, 1};
    cameraT = camera.transform();
  }

  /// Runs frames and saves the last one; it is kept in VB_KEEP_PICTURES (as cars-<name>.png) when set.
  vb::PixelImage Shoot(const std::string& name, int frames) {
    return vb::test::ShootFrames(world, *render, "cars", name, frames, 1.0 / 60.0);
  }

  static constexpr int WIDTH = 1280;
  static constexpr int HEIGHT = 720;
  vb::InputSystem input{vb::InputSystem::Source::None};
  vb::PhysicsWorld physics;
  vb::World world;
  std::unique_ptr<vb::Window> window;
  std::unique_ptr<vb::RenderSystem> render;
  vb::Ref<vb::Transform> cameraT;
};

/// Share of pixels that differ clearly from the colour at (0, 0) of the image.
float ShareUnlike(const vb::PixelImage& image, const uint8_t* reference) {
  int count = 0;
  for (size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
    int diff = 0;
    for (int c = 0; c < 3; ++c) diff += std::abs(image.pixels[i + c] - reference[c]);
    count += diff > 60;
  }
  return static_cast<float>(count) / static_cast<float>(image.width * image.height);
}

TEST_F(CarsWindow, EveryCarShowsItsOwnShapeAndColour) {
  const auto& designs = CarDesigns::All();
  for (size_t i = 0; i < designs.size(); ++i) {
    const float x = (static_cast<float>(i % 4) - 1.5f) * 6.0f;
    const float z = i < 4 ? 4.0f : -4.0f;
    CarFactory::Build(designs[i], {x, 0, z}, vb::Quat::Euler(0, 150, 0));
  }
  Look({6, 13, -19}, {0, 0, 0.5f});
  const vb::PixelImage image = Shoot("showroom", 3);
  ASSERT_GT(image.width, 0);
  const uint8_t* floorColour = &image.pixels[static_cast<size_t>((image.height - 2) * image.width * 3)];
  EXPECT_GT(ShareUnlike(image, floorColour), 0.12f) << "the cars cover a good part of the picture";
}

TEST_F(CarsWindow, CarsFromBehindWithFlamesOn) {
  const auto& designs = CarDesigns::All();
  for (size_t i = 0; i < 3; ++i) {
    Tovi::Car& car =
        CarFactory::Build(designs[i + 2 * (i > 0)], {(static_cast<float>(i) - 1) * 5.5f, 0, 0}, vb::Quat::Euler(0, 12, 0));
    car.SetEnabled(false);
    for (const auto& flame : car._burstFx) flame->Play();
  }
  Look({4, 9, -13}, {0, 0.8f, 1});
  const vb::PixelImage image = Shoot("behind", 20);
  ASSERT_GT(image.width, 0);
  const uint8_t* floorColour = &image.pixels[static_cast<size_t>((image.height - 2) * image.width * 3)];
  EXPECT_GT(ShareUnlike(image, floorColour), 0.15f);
}

TEST_F(CarsWindow, ACarDrivenByTheStickMovesAndTurns) {
  vb::Entity::Create("Director").AddComponent<Tovi::Gameplay_Driving>()._carTuning = CarFactory::Tuning();
  Tovi::Car& car = CarFactory::Build(CarDesigns::All()[3], {0, 0, -10}, vb::Quat::identity());
  car._isHuman = true;
  car.InitForLevel(5);
  std::string error;
  auto script = vb::InputScript::Parse("0.1 stick 0 1\n1.2 stick 1 0.4\n2.2 stick 0 0\n", error);
  ASSERT_TRUE(script) << error;
  input.PlayScript(*script);
  Look({-4, 22, -14}, {8, 0, 10});
  Shoot("drive", 150);
  const vb::Vec3 at = car.transform().position();
  EXPECT_GT(at.z, 5) << "drove forward";
  EXPECT_GT(at.x, 2) << "turned right";
  EXPECT_GT(car.transform().forward().x, 0.5f);
}

} // namespace
