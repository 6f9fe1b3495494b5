#include "content/match/ArenaBuilder.h"
#include "content/match/ArenaLooks.h"
#include "content/match/CameraRig.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/rig/CameraTargetGroup.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/services/FileLocations.h"
#include "game/match/Arena.h"
#include "game/match/CameraController.h"
#include "tests/engine/render/WindowShot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

struct Rgb {
  int r, g, b;
};

Rgb ArenaWindowPixel(const vb::PixelImage& image, int x, int yFromTop) {
  const uint8_t* p = image.At(x, yFromTop);
  return {p[0], p[1], p[2]};
}

/// The arena and the camera rig in a real window; each picture is kept in VB_KEEP_PICTURES if set.
class ArenaWindow : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    window = vb::Window::Open({"arena test", WIDTH, HEIGHT, false, false});
    ASSERT_TRUE(window);
    auto backend = vb::GlRenderBackend::Create(*window);
    ASSERT_TRUE(backend);
    render = std::make_unique<vb::RenderSystem>(std::move(backend));
    world.AddSystem(physics);
    world.AddSystem(*window);
    world.AddSystem(*render);
    arena = ArenaBuilder::Build();
    rig = CameraRig::Build();
    // A ball and a car-sized block, so the play view has something to frame.
    ball = &Prop("Ball", vb::MeshBuilder::Sphere(2.2f, 32, 20), {0.98f, 0.98f, 0.96f, 1}, {4, 2.2f, 6});
    car = &Prop("Car", vb::MeshBuilder::RoundedBox({2.4f, 1.4f, 4.2f}, 0.4f), {0.95f, 0.2f, 0.15f, 1}, {-3, 0.9f, -12});
  }

  void TearDown() override {
    if (render) world.RemoveSystem(*render);
    if (window) world.RemoveSystem(*window);
  }

  vb::Transform& Prop(const std::string& name, std::shared_ptr<vb::Mesh> mesh, const vb::Color& color, const vb::Vec3& at) {
    vb::Entity& entity = vb::Entity::Create(name);
    entity.transform().SetPosition(at);
    entity.AddComponent<vb::MeshRenderer>(std::move(mesh), vb::Material::Create(vb::ShaderKind::Lit, color)).castsShadow = true;
    return entity.transform();
  }

  /// Makes one virtual camera live, runs a second of frames and reads the last picture.
  vb::PixelImage Shoot(vb::VirtualCamera& camera, const std::string& name) {
    camera.entity().SetActive(true);
    const vb::PixelImage image = vb::test::ShootFrames(world, *render, "world", name, 30, 1.0 / 30.0);
    camera.entity().SetActive(false);
    return image;
  }

  static Rgb PixelAt(const vb::PixelImage& image, int x, int yFromTop) { return ArenaWindowPixel(image, x, yFromTop); }

  vb::PhysicsWorld physics;
  vb::World world;
  std::unique_ptr<vb::Window> window;
  std::unique_ptr<vb::RenderSystem> render;
  ArenaBuilder::Parts arena;
  CameraRig::Parts rig;
  vb::Transform* ball = nullptr;
  vb::Transform* car = nullptr;
};

/// Which channel is the strongest: 0 red, 1 green, 2 blue.
int Dominant(float r, float g, float b) { return r >= g && r >= b ? 0 : (g >= b ? 1 : 2); }

TEST_F(ArenaWindow, EveryLookShowsItsFloorUnderItsSkyInThePlayView) {
  rig.camTargetGroup->targets = {{car, 1, 2}, {ball, 0.8f, 2}};
  const char* names[] = {"play-day", "play-night", "play-beach"};
  for (int look = 0; look < ArenaLooks::LOOK_COUNT; ++look) {
    SCOPED_TRACE(names[look]);
    const ArenaSettings& settings = arena.arena->_arenaSettings[look];
    arena.arena->SetupArena(settings);
    const vb::PixelImage image = Shoot(*rig.gameplayCamera, names[look]);
    ASSERT_EQ(image.width, WIDTH);
    // The floor between the camera and the car shows the look's floor colour.
    const Rgb floor = PixelAt(image, WIDTH / 2, HEIGHT - 40);
    EXPECT_EQ(Dominant(static_cast<float>(floor.r), static_cast<float>(floor.g), static_cast<float>(floor.b)),
              Dominant(settings.groundColor.r, settings.groundColor.g, settings.groundColor.b))
        << floor.r << "," << floor.g << "," << floor.b;
    // Above the stands the sky dome is drawn, not the camera's plain background.
    const Rgb sky = PixelAt(image, WIDTH / 2, 4);
    const vb::Color background = rig.mainCamera->backgroundColor;
    EXPECT_GT(std::abs(sky.r - static_cast<int>(background.r * 255)) + std::abs(sky.b - static_cast<int>(background.b * 255)),
              12);
  }
}

TEST_F(ArenaWindow, FaceoffAndMenuViewsShowThePitch) {
  rig.faceoffTargetGroup->targets = {{ball, 0.8f, 2}, {car, 1, 2}};
  vb::Entity& spot = vb::Entity::Create("Spot");
  spot.transform().SetPosition({-8, 0, -20});
  rig.mainMenuCamera->follow = rig.mainMenuCamera->lookAt = &spot.transform();
  car->SetPosition({-8, 0.9f, -20});
  for (auto [camera, name] : {std::pair{rig.faceoffCamera, "faceoff"}, std::pair{rig.mainMenuCamera, "menu"}}) {
    const vb::PixelImage image = Shoot(*camera, name);
    const Rgb middle = PixelAt(image, WIDTH / 2, HEIGHT * 3 / 4);
    EXPECT_GT(middle.g, middle.b) << name << ": grass below the middle of the view";
  }
}

/// Distinct colours (4 bits a channel) in a block of the picture: a crowd is many, a plain wall or sky few.
int DistinctColours(const vb::PixelImage& image, int left, int top, int width, int height) {
  std::set<int> seen;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      const Rgb c = ArenaWindowPixel(image, x, y);
      seen.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
    }
  return static_cast<int>(seen.size());
}

TEST_F(ArenaWindow, EveryLookShowsAFullStadiumBeyondTheBoards) {
  // A low view from the pitch across to the long stand on the right.
  vb::Entity& spot = vb::Entity::Create("Spot");
  spot.transform().SetPosition({-8, 0, -20});
  rig.mainMenuCamera->follow = rig.mainMenuCamera->lookAt = &spot.transform();
  car->SetPosition({-8, 0.9f, -20});
  const char* names[] = {"stand-day", "stand-night", "stand-beach"};
  for (int look = 0; look < ArenaLooks::LOOK_COUNT; ++look) {
    SCOPED_TRACE(names[look]);
    arena.arena->SetupArena(arena.arena->_arenaSettings[look]);
    const vb::PixelImage image = Shoot(*rig.mainMenuCamera, names[look]);
    // Above the boards the stand is packed with spectators in many colours.
    EXPECT_GT(DistinctColours(image, WIDTH / 2, 100, WIDTH / 2, 80), 50);
  }
}

TEST_F(ArenaWindow, ScreenShotSavesTheMiddleOfTheScreenUnderTheUserFolder) {
  const std::filesystem::path user = std::filesystem::temp_directory_path() / ("vb-shots-" + std::to_string(::getpid()));
  vb::FileLocations::SetUserDir(user.string());
  rig.gameplayCamera->entity().SetActive(true);
  rig.camTargetGroup->targets = {{car, 1, 2}, {ball, 0.8f, 2}};
  CameraController& controller = rig.mainCamera->entity().AddComponent<CameraController>();
  world.RunFrame(1.0 / 30.0);
  // A file of the same name is replaced; sizes round to whole pixels.
  std::filesystem::create_directories(user / "Screenshots");
  std::ofstream(user / "Screenshots" / "SCREEN_kickoff.png") << "old";
  controller.CaptureScreenShot({400.4f, 299.6f}, "kickoff");
  world.RunFrame(1.0 / 30.0);
  vb::PixelImage image;
  EXPECT_TRUE(vb::test::ReadPngRgb((user / "Screenshots" / "SCREEN_kickoff.png").string(), image));
  EXPECT_EQ(image.width, 400);
  EXPECT_EQ(image.height, 300);
  vb::FileLocations::SetUserDir("");
  std::filesystem::remove_all(user);
}

} // namespace
