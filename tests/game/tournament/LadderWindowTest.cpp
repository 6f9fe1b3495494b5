// The ladder bar and the gift button in a real window, inside the real main menu; skips itself without a
// display. VB_KEEP_PICTURES=DIR keeps the pictures there as tournament-<name>.png.
#include "content/UiBuilder.h"
#include "content/audio/GameSounds.h"
#include "content/frontend/GiftBuilder.h"
#include "content/frontend/LadderBuilder.h"
#include "content/frontend/MenuBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/DeviceInfo.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/frontend/UI.h"
#include "game/shell/Game.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/DailyGift.h"
#include "game/tournament/GameMarker.h"
#include "game/tournament/GiftButton.h"
#include "game/tournament/Tournament.h"
#include "tests/engine/render/WindowShot.h"
#include "tests/game/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace Tovi {
namespace {

using namespace std::chrono;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

bool Gold(const uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 110; }
bool Orange(const uint8_t* p) { return p[0] > 200 && p[1] > 90 && p[1] < 170 && p[2] < 80; }
bool Grey(const uint8_t* p) { return p[0] > 130 && p[2] > 170 && p[0] < 200 && std::abs(p[0] - p[1]) < 30; }

/// The share of pixels in a rectangle given as fractions of the picture (origin top left) that pass a test.
double ShareIn(const vb::PixelImage& image, float left, float top, float width, float height, bool (*test)(const uint8_t*)) {
  int hits = 0, all = 0;
  for (int y = static_cast<int>(top * image.height); y < static_cast<int>((top + height) * image.height); ++y)
    for (int x = static_cast<int>(left * image.width); x < static_cast<int>((left + width) * image.width); ++x, ++all)
      hits += test(&image.pixels[static_cast<size_t>((y * image.width + x) * 3)]);
  return all ? static_cast<double>(hits) / all : 0;
}

class LadderWindow : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    window = vb::Window::Open({"ladder", WIDTH, HEIGHT, false, false});
    ASSERT_TRUE(window);
    auto backend = vb::GlRenderBackend::Create(*window);
    ASSERT_TRUE(backend);
    render = std::make_unique<vb::RenderSystem>(std::move(backend));
    ui = std::make_unique<vb::UiSystem>(&render->overlay());
    world.AddSystem(*window);
    world.AddSystem(network);
    world.AddSystem(*ui);
    world.AddSystem(*render);
    vb::DeviceInfo::SetClock([this] { return now; }, 1h);
    UI::seedFromClock = false;
    vb::Random::InitState(3);
    ASSERT_TRUE(test::RunUntil(world, [] { return LocalizationUtil::isReady(); }));
  }
  void TearDown() override {
    vb::DeviceInfo::ResetClock();
    if (!render) return;
    world.RemoveSystem(*render);
    world.RemoveSystem(*ui);
    world.RemoveSystem(network);
    world.RemoveSystem(*window);
  }

  /// The main menu as the game builds it, with the ladder and the gift, over a sky-coloured screen.
  void Build() {
    Game::_instance = nullptr;
    vb::Entity& camera = vb::Entity::Create("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<vb::Camera>().backgroundColor = {0.32f, 0.55f, 0.85f, 1};
    SoundManager& sound = vb::Entity::Create("SoundManager").AddComponent<SoundManager>();
    vb::Entity& canvas = UiBuilder::Canvas("Canvas");
    vb::BuildBatch batch;
    const MenuBuilder::FrontEnd frontEnd = MenuBuilder::Build(canvas, sound);
    std::vector<vb::Ref<Car>> cars;
    for (const char* name :
         {"CAR_SCOUT", "CAR_BOLT", "CAR_COMET", "CAR_VIPER", "CAR_THUNDER", "CAR_TITAN", "CAR_PHANTOM", "CAR_BRICK"}) {
      vb::Entity& holder = vb::Entity::Create(name);
      holder.SetActive(false);
      Car& car = holder.AddComponent<Car>();
      car._settings.name = name;
      cars.push_back(car);
    }
    ladder = &LadderBuilder::Build(frontEnd, cars, nullptr, GameSounds{});
    gift = &GiftBuilder::Build(frontEnd);
  }

  vb::PixelImage Shoot(const std::string& name, int frames) {
    return vb::test::ShootFrames(world, *render, "tournament", name, frames, 1.0 / 60.0);
  }

  test::TextTestEnv env;
  test::TextWorld world;
  vb::AdNetwork network{{.fillRate = 1, .loadDelaySeconds = 0.1}};
  vb::UtcTime now = sys_days(2026y / December / 25) + 9h;
  std::unique_ptr<vb::Window> window;
  std::unique_ptr<vb::RenderSystem> render;
  std::unique_ptr<vb::UiSystem> ui;
  Tournament* ladder = nullptr;
  GiftButton* gift = nullptr;
};

TEST_F(LadderWindow, FiveGameLeagueWithTwoWonAndTheGiftReady) {
  env.store().SetInt("USR_LVL", 4);
  env.store().SetInt("GAME_ID", 2);
  env.store().SetInt("USR_COINS", 1250);
  Build();
  ladder->Setup();
  const vb::PixelImage image = Shoot("ladder-ready", 90);
  ASSERT_EQ(image.width, WIDTH);
  EXPECT_GT(ShareIn(image, 0.35f, 0.08f, 0.3f, 0.14f, Gold), 0.04) << "the gold bar and rings of the ladder";
  EXPECT_GT(ShareIn(image, 0.03f, 0.35f, 0.16f, 0.28f, Gold), 0.05) << "the gift in gold while it is ready";
}

TEST_F(LadderWindow, LossShowsTheRedMarkerAndTheLockedGiftCountsDown) {
  env.store().SetInt("USR_LVL", 3);
  env.store().SetInt("GAME_ID", 2);
  env.store().SetString("NEXT_GIFT", "2026-12-25T23:05:00+01:00");
  Build();
  ladder->Setup();
  for (int i = 0; i < 2; ++i) world.RunFrame(1.0 / 60.0);
  ladder->OnLoss();
  const vb::PixelImage image = Shoot("ladder-loss-gift-locked", 120);
  EXPECT_EQ(ladder->currentGame(), 1);
  EXPECT_EQ(gift->_timeText->text(), "13:05");
  EXPECT_GT(ShareIn(image, 0.03f, 0.35f, 0.16f, 0.28f, Grey), 0.03) << "the gift in grey while it is locked";
}

TEST_F(LadderWindow, LossAfterAStepWithAnAdvertReadyOffersTheRematch) {
  env.store().SetInt("USR_LVL", 5);
  env.store().SetInt("GAME_ID", 4);
  Build();
  ladder->Setup();
  Game::adManager().RequestRewarded();
  for (int i = 0; i < 60; ++i) world.RunFrame(1.0 / 60.0); // the rewarded advert loads
  ASSERT_TRUE(Game::adManager().isRewardedAdAvailable());
  ladder->OnLoss();
  const vb::PixelImage image = Shoot("ladder-rematch", 120);
  EXPECT_TRUE(ladder->_rematchButton->activeSelf());
  EXPECT_TRUE(ladder->_playButton->activeSelf()) << "a player who will not watch an advert plays on";
  EXPECT_GT(ShareIn(image, 0.18f, 0.72f, 0.14f, 0.14f, Orange), 0.3) << "the orange rematch button left of the play button";
}

TEST_F(LadderWindow, FirstLeagueShowsOnlyItsTitle) {
  Build();
  ladder->Setup();
  const vb::PixelImage image = Shoot("first-league", 60);
  EXPECT_LT(ShareIn(image, 0.35f, 0.12f, 0.3f, 0.1f, Gold), 0.01) << "no bar for a one-game league";
}

} // namespace
} // namespace Tovi
