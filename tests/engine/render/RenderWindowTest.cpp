#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/PngFile.h"
#include "tests/scenes/OverlayPanel.h"
#include "tests/scenes/TestScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace vb {
namespace {

/// A real window with the OpenGL backend; every test skips itself without a display.
class RenderWindow : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    window = Window::Open({"render test", WIDTH, HEIGHT, false, false});
    ASSERT_TRUE(window);
    auto backend = GlRenderBackend::Create(*window);
    ASSERT_TRUE(backend);
    render = std::make_unique<RenderSystem>(std::move(backend));
  }

  /// Runs frames in `world` and reads the last one just before it is presented.
  PixelImage RenderFrames(World& world, int frames) {
    world.AddSystem(*window);
    world.AddSystem(*render);
    PixelImage image;
    for (int i = 0; i < frames; ++i) {
      if (i + 1 == frames) render->RequestScreenshot(pngPath.string(), [&](bool saved) { EXPECT_TRUE(saved); });
      world.RunFrame(1.0 / 30.0);
    }
    EXPECT_TRUE(test::ReadPngRgb(pngPath.string(), image)) << pngPath;
    world.RemoveSystem(*render);
    world.RemoveSystem(*window);
    return image;
  }

  /// Keeps each picture in the folder VB_KEEP_PICTURES names (to look at), else deletes it.
  void TearDown() override {
    if (const char* keep = std::getenv("VB_KEEP_PICTURES"); keep && std::filesystem::exists(pngPath))
      std::filesystem::copy_file(pngPath,
                                 std::filesystem::path(keep) /
                                     (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(pngPath);
  }

  static constexpr int WIDTH = 640;
  static constexpr int HEIGHT = 360;
  std::unique_ptr<Window> window;
  std::unique_ptr<RenderSystem> render;
  std::filesystem::path pngPath = std::filesystem::temp_directory_path() / ("vb-render-" + std::to_string(::getpid()) + ".png");
};

struct Rgb {
  int r, g, b;
};

/// The pixel at screen coordinates (origin lower-left) of a picture stored top row first.
Rgb PixelAt(const PixelImage& image, int x, int screenY) {
  const uint8_t* p = image.At(x, image.height - 1 - screenY);
  return {p[0], p[1], p[2]};
}

bool IsRed(const Rgb& c) { return c.r > 150 && c.g < 60 && c.b < 60; }

void AddCamera(const Color& background) {
  Entity& entity = Entity::Create("Camera");
  Camera& camera = entity.AddComponent<Camera>();
  camera.backgroundColor = background;
}

/// A flat unlit square facing a camera that looks along +z from the origin.
void AddFacingSquare(const Vec3& position, const Color& color) {
  Entity& entity = Entity::Create("Square");
  entity.transform().SetPosition(position);
  entity.transform().SetRotation(Quat::FromToRotation(Vec3::up(), Vec3::back()));
  entity.AddComponent<MeshRenderer>(MeshBuilder::Plane(2, 2), Material::Create(ShaderKind::Unlit, color));
}

TEST_F(RenderWindow, PictureIsNotMirrored) {
  World world;
  AddCamera(Color::black());
  AddFacingSquare({3, 0, 10}, Color::red());   // right of the view
  AddFacingSquare({0, 3, 10}, Color::green()); // above the centre
  const PixelImage image = RenderFrames(world, 2);
  ASSERT_EQ(image.width, WIDTH);

  int redLeft = 0, redRight = 0, greenTop = 0, greenBottom = 0;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      const Rgb c = PixelAt(image, x, y);
      if (IsRed(c)) (x < WIDTH / 2 ? redLeft : redRight)++;
      if (c.g > 150 && c.r < 60) (y < HEIGHT / 2 ? greenBottom : greenTop)++;
    }
  // Seen from the front the squares survive back-face culling, on the side they stand.
  EXPECT_GT(redRight, 500);
  EXPECT_EQ(redLeft, 0);
  EXPECT_GT(greenTop, 500);
  EXPECT_EQ(greenBottom, 0);
  // And where the camera says they are.
  const Vec3 red = world.FindFirst<Camera>()->WorldToScreenPoint({3, 0, 10});
  EXPECT_TRUE(IsRed(PixelAt(image, static_cast<int>(red.x), static_cast<int>(red.y))));
}

TEST_F(RenderWindow, OverlayDrawsPlainMaskedAndClippedQuads) {
  World world;
  AddCamera(Color::black());
  const auto mask = std::make_shared<Texture2D>();
  mask->width = 2;
  mask->height = 1;
  mask->format = Texture2D::Format::Alpha8;
  mask->smooth = false;
  mask->pixels = {255, 0};
  DrawList2D& overlay = render->overlay();
  overlay.AddQuad({10, 10}, {110, 60}, {0, 0}, {1, 1}, Color::blue());
  overlay.AddQuad({200, 10}, {300, 60}, {0, 0}, {1, 1}, Color::green(), mask);
  overlay.AddQuad({400, 10}, {500, 60}, {0, 0}, {1, 1}, Color::red(), nullptr, Rect(400, 10, 50, 50));
  // Corners given clockwise: a mirrored widget must still show.
  const Vec2 corners[4] = {{10, 200}, {10, 300}, {110, 300}, {110, 200}};
  const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  overlay.AddQuad(corners, uvs, Color::white());
  const PixelImage image = RenderFrames(world, 1);

  struct Row {
    const char* what;
    int x, y;
    Rgb expected;
  };
  const Row rows[] = {
      {"plain quad", 60, 35, {0, 0, 255}},
      {"opaque half of the mask", 225, 35, {0, 255, 0}},
      {"clear half of the mask", 275, 35, {0, 0, 0}},
      {"inside the clip", 425, 35, {255, 0, 0}},
      {"outside the clip", 475, 35, {0, 0, 0}},
      {"mirrored corners", 60, 250, {255, 255, 255}},
  };
  for (const Row& row : rows) {
    const Rgb c = PixelAt(image, row.x, row.y);
    EXPECT_NEAR(c.r, row.expected.r, 2) << row.what;
    EXPECT_NEAR(c.g, row.expected.g, 2) << row.what;
    EXPECT_NEAR(c.b, row.expected.b, 2) << row.what;
  }
  EXPECT_TRUE(render->overlay().commands().empty()) << "the overlay is emptied once drawn";
}

TEST_F(RenderWindow, EdgesAreSmoothedOnMediumAndHigh) {
  // A white square turned on black: along its slanting edges a smoothed picture has greys.
  const std::pair<RenderQuality, bool> rows[] = {
      {RenderQuality::Low, false}, {RenderQuality::Medium, true}, {RenderQuality::High, true}};
  for (const auto& [quality, smoothed] : rows) {
    World world;
    AddCamera(Color::black());
    Entity& square = Entity::Create("Square");
    square.transform().SetPosition({0, 0, 6});
    square.transform().SetRotation(Quat::Euler(0, 0, 27) * Quat::FromToRotation(Vec3::up(), Vec3::back()));
    square.AddComponent<MeshRenderer>(MeshBuilder::Plane(3, 3), Material::Create(ShaderKind::Unlit, Color::white()));
    render->SetQuality(quality);
    const PixelImage image = RenderFrames(world, 2);
    int white = 0, between = 0;
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x) {
        const int grey = PixelAt(image, x, y).g;
        if (grey > 225) ++white;
        if (grey > 30 && grey < 225) ++between;
      }
    ASSERT_GT(white, 10000) << QualityName(quality);
    if (smoothed)
      EXPECT_GT(between, 300) << QualityName(quality) << ": the edges' stair-steps get in-between colours";
    else
      EXPECT_EQ(between, 0) << QualityName(quality) << ": unsmoothed edges are black or white";
  }
}

TEST_F(RenderWindow, ACameraOnPartOfTheScreenFillsTheSameWindowPixelsOnEveryLevel) {
  // Medium draws the scene smaller than the window: a part-screen camera must still land where it belongs.
  for (const RenderQuality quality : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
    SCOPED_TRACE(QualityName(quality));
    World world;
    AddCamera(Color::black());
    Entity& entity = Entity::Create("Corner camera");
    Camera& corner = entity.AddComponent<Camera>();
    corner.backgroundColor = Color::red();
    corner.rect = {0.5f, 0.25f, 0.5f, 0.5f}; // window pixels 320..640 across, 90..270 up
    corner.depth = 1;
    render->SetQuality(quality);
    const PixelImage image = RenderFrames(world, 2);
    EXPECT_TRUE(IsRed(PixelAt(image, 324, 94)) && IsRed(PixelAt(image, 636, 266)));
    for (const auto& [x, y] : {std::pair{316, 180}, {480, 86}, {480, 274}, {100, 300}}) {
      const Rgb outside = PixelAt(image, x, y);
      EXPECT_LT(outside.r, 40) << x << "," << y << " lies outside the corner camera's view";
    }
  }
}

TEST_F(RenderWindow, ABallCastsAShadowOnTheFloorWhereThereIsAShadowMap) {
  const std::pair<RenderQuality, bool> rows[] = {
      {RenderQuality::Low, false}, {RenderQuality::Medium, true}, {RenderQuality::High, true}};
  for (const auto& [quality, shadowed] : rows) {
    World world;
    Entity& cameraEntity = Entity::Create("Camera");
    Camera& camera = cameraEntity.AddComponent<Camera>();
    camera.backgroundColor = Color::black();
    cameraEntity.transform().SetPosition({0, 10, -12});
    cameraEntity.transform().LookAt({0, 0, 0});
    Entity& sun = Entity::Create("Sun");
    sun.transform().SetRotation(Quat::Euler(90, 0, 0)); // straight down
    sun.AddComponent<Light>();
    Entity& floor = Entity::Create("Floor");
    floor.AddComponent<MeshRenderer>(MeshBuilder::Plane(30, 30), Material::Create(ShaderKind::Lit, {0.5f, 0.7f, 0.4f, 1}));
    Entity& ball = Entity::Create("Ball");
    ball.transform().SetPosition({0, 3, 0});
    ball.AddComponent<MeshRenderer>(MeshBuilder::Sphere(1), Material::Create(ShaderKind::Lit, Color::white())).castsShadow = true;
    render->SetQuality(quality);
    const PixelImage image = RenderFrames(world, 2);
    const auto floorAt = [&](const Vec3& point) {
      const Vec3 screen = camera.WorldToScreenPoint(point);
      return PixelAt(image, static_cast<int>(screen.x), static_cast<int>(screen.y)).g;
    };
    const int below = floorAt({0, 0, 0}), beside = floorAt({3, 0, 0});
    if (shadowed)
      EXPECT_LT(below, beside - 20) << QualityName(quality) << ": darker under the ball than beside it";
    else
      EXPECT_NEAR(below, beside, 4) << QualityName(quality) << ": no shadow map, no shadow";
  }
}

TEST_F(RenderWindow, SmokeTestScene) {
  World world;
  const TestSceneLayout layout = TestScene::Build();
  const PixelImage image = RenderFrames(world, 30);
  ASSERT_EQ(image.width, Screen::width());
  ASSERT_EQ(image.height, Screen::height());

  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < image.height; y += 4)
    for (int x = 0; x < image.width; x += 4) {
      const Rgb c = PixelAt(image, x, y);
      colours.insert({c.r / 16, c.g / 16, c.b / 16});
    }
  EXPECT_GT(colours.size(), 40u) << "a lit scene has many shades";

  // The sphere is red where the camera puts it, lit brighter on the side facing the light.
  const Vec3 centre = layout.camera->WorldToScreenPoint(layout.sphereCentre);
  const Rgb sphere = PixelAt(image, static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_GT(sphere.r, 2 * sphere.g + 20);
  EXPECT_GT(sphere.r, 2 * sphere.b + 20);

  // The interface panel and its striped mask sit over the scene.
  const OverlayPanel& panel = *layout.panel;
  const Rgb panelPixel = PixelAt(image, static_cast<int>(panel.panel.xMax()) - 4, static_cast<int>(panel.panel.yMax()) - 4);
  EXPECT_NEAR(panelPixel.b, static_cast<int>(panel.panelColor.b * 255), 3);
  const float stripeWidth = panel.strip.width / 8;
  const int stripeY = static_cast<int>(panel.strip.center().y);
  const Rgb opaqueStripe = PixelAt(image, static_cast<int>(panel.strip.x + stripeWidth * 0.5f), stripeY);
  const Rgb clearStripe = PixelAt(image, static_cast<int>(panel.strip.x + stripeWidth * 1.5f), stripeY);
  EXPECT_EQ(opaqueStripe.r, 255);
  EXPECT_EQ(clearStripe.r, panelPixel.r);

  // Every label shows light text and its gold tagged word inside its rectangle, on the dark panel.
  ASSERT_EQ(layout.labels.size(), 7u);
  for (const Ref<Label>& label : layout.labels) {
    Vec3 corners[4];
    RectTransform::On(label->entity()).GetWorldCorners(corners);
    int light = 0, gold = 0;
    for (int y = std::max(0, static_cast<int>(corners[0].y)); y < std::min(image.height, static_cast<int>(corners[2].y)); ++y)
      for (int x = std::max(0, static_cast<int>(corners[0].x)); x < std::min(image.width, static_cast<int>(corners[2].x)); ++x) {
        const Rgb c = PixelAt(image, x, y);
        if (c.r > 180 && c.g > 180 && c.b > 180) ++light;
        if (c.r > 180 && c.g > 120 && c.b < 90) ++gold;
      }
    EXPECT_GT(light, 20) << label->text();
    EXPECT_GT(gold, 10) << label->text();
  }
}

TEST_F(RenderWindow, ScreenFollowsTheWindow) {
  EXPECT_EQ(Screen::width(), window->drawableWidth());
  EXPECT_EQ(Screen::height(), window->drawableHeight());
  EXPECT_EQ(window->drawableWidth(), WIDTH);
}

TEST_F(RenderWindow, PumpsEventsToListenersInOrderAndHearsTheQuit) {
  std::vector<std::string> heard;
  window->AddEventListener([&](const SDL_Event& e) {
    if (e.type == SDL_USEREVENT) heard.push_back("first");
  });
  const int second = window->AddEventListener([&](const SDL_Event& e) {
    if (e.type == SDL_USEREVENT) heard.push_back("second");
  });
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  window->PollInput();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

  window->RemoveEventListener(second);
  SDL_PushEvent(&user);
  window->PollInput();
  EXPECT_EQ(heard.size(), 3u);

  // F11 and Alt+Enter switch to desktop fullscreen and back; the screen follows the drawable size.
  for (const auto& [key, mod] : {std::pair{SDLK_F11, KMOD_NONE}, std::pair{SDLK_RETURN, KMOD_LALT}}) {
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = key;
    press.key.keysym.mod = static_cast<Uint16>(mod);
    const bool before = window->fullscreen();
    SDL_PushEvent(&press);
    window->PollInput();
    EXPECT_NE(window->fullscreen(), before) << SDL_GetKeyName(key);
    EXPECT_EQ(Screen::width(), window->drawableWidth());
  }
  EXPECT_FALSE(window->fullscreen());

  EXPECT_FALSE(window->quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window->PollInput();
  EXPECT_TRUE(window->quitRequested());
}

} // namespace
} // namespace vb
