#include "app/CommandLine.h"
#include "app/Platform.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/cars/Car.h"
#include "game/frontend/AddItemsScreen.h"
#include "game/frontend/RewardScreen.h"
#include "game/frontend/SelectCar.h"
#include "game/frontend/UI.h"
#include "game/match/Gameplay_Driving.h"
#include "game/shell/Game.h"
#include "game/tournament/Tournament.h"
#include "tests/engine/render/WindowShot.h"
#include "tests/game/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Tovi::test {
namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;

/// The real boot and game scenes in a real window, with the platform systems of a run of the game and an
/// ad network that fills every request; the keyboard is played by an input script. Skips itself without a
/// display.
class MenuWindow : public ::testing::Test {
protected:
  ScopedLocale locale{"en_US.UTF-8"};
  TextTestEnv env;
  std::unique_ptr<vb::Window> window;
  std::unique_ptr<vb::RenderSystem> render;
  std::unique_ptr<vb::AudioSystem> audio = vb::AudioSystem::Create(vb::AudioMode::Silent);
  std::unique_ptr<vb::World> world;
  std::unique_ptr<vb::Platform> platform;
  vb::AdNetwork network{{.fillRate = 1, .loadDelaySeconds = 0.1}};
  std::atomic<bool> stop{false};

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    window = vb::Window::Open({"menu", WIDTH, HEIGHT, false, false});
    ASSERT_TRUE(window);
    auto backend = vb::GlRenderBackend::Create(*window);
    ASSERT_TRUE(backend);
    render = std::make_unique<vb::RenderSystem>(std::move(backend));
  }
  void TearDown() override {
    if (!world) return;
    platform.reset();
    for (vb::EngineSystem* system : {static_cast<vb::EngineSystem*>(render.get()), static_cast<vb::EngineSystem*>(&network),
                                     static_cast<vb::EngineSystem*>(audio.get()), static_cast<vb::EngineSystem*>(window.get())})
      world->RemoveSystem(*system);
  }
  /// Boots into the game scene with `script` as the keyboard, counted from the start.
  void Boot(const std::string& script = "") {
    vb::CommandLine options;
    if (!script.empty()) {
      options.inputScript = env.store().path() + ".script";
      std::ofstream(options.inputScript) << script;
    }
    UI::seedFromClock = false;
    Game::_instance = nullptr;
    world = std::make_unique<vb::World>();
    world->AddSystem(*window);
    platform = std::make_unique<vb::Platform>(*world, options, *render, true, stop);
    world->AddSystem(*audio);
    world->AddSystem(network);
    world->AddSystem(*render);
    RegisterScenes(world->scenes());
    world->scenes().LoadSceneAsync(0);
    for (int i = 0; i < 600 && world->scenes().activeScene().name() != "Game"; ++i) world->RunFrame(1.0 / 60);
    ASSERT_EQ(world->scenes().activeScene().name(), "Game");
  }
  /// Runs until `seconds` of game time have passed since the start of the world.
  void RunTo(double seconds) {
    while (vb::Time::timeAsDouble() < seconds) world->RunFrame(1.0 / 60);
  }
  /// Runs `frames` frames and saves the last; kept as frontend-<name>.png in VB_KEEP_PICTURES when set.
  vb::PixelImage Shoot(const std::string& name, int frames = 2) {
    return vb::test::ShootFrames(*world, *render, "frontend", name, frames, 1.0 / 60);
  }
  UI& ui() const { return *Game::ui(); }
  /// Clicks the first button of that name that can be operated, after a frame.
  bool Press(const std::string& name) {
    world->RunFrame(1.0 / 60);
    for (vb::Button* button : world->FindAll<vb::Button>())
      if (button->entity().name() == name && button->IsInteractable()) {
        button->Click();
        return true;
      }
    return false;
  }
};

/// Mean colour of a block of the picture given in fractions of its size (y from the top).
vb::Color Mean(const vb::PixelImage& image, float x0, float y0, float x1, float y1) {
  double sum[3] = {0, 0, 0};
  int count = 0;
  for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y)
    for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x, ++count)
      for (int c = 0; c < 3; ++c) sum[c] += image.pixels[static_cast<size_t>((y * image.width + x) * 3 + c)];
  return {static_cast<float>(sum[0] / count / 255), static_cast<float>(sum[1] / count / 255),
          static_cast<float>(sum[2] / count / 255), 1};
}

TEST_F(MenuWindow, TheKeyboardWalksFromTheMenuToTheCarSelectScreenAndEscapeComesBack) {
  // The first key shows the focus on Play at once, so the first arrow takes it on to the car button;
  // Enter opens the car select screen, an arrow there moves its focus, and Escape goes back without choosing.
  Boot("2.0 navigate 0 1\n2.8 submit\n4.6 navigate 0 1\n5.2 cancel\n");
  RunTo(1.8);
  const int stored = ui()._currentCarIdx;
  const vb::PixelImage menu = Shoot("main-menu");
  RunTo(4.4);
  EXPECT_TRUE(ui()._selectCar->entity().activeInHierarchy()) << "Enter on the car button opens the car select screen";
  EXPECT_FALSE(ui()._mainMenu->activeInHierarchy());
  const vb::PixelImage select = Shoot("car-select");
  RunTo(6.6);
  EXPECT_FALSE(ui()._selectCar->entity().activeInHierarchy()) << "Escape goes back";
  EXPECT_TRUE(ui()._mainMenu->activeInHierarchy());
  EXPECT_EQ(ui()._currentCarIdx, stored);
  const vb::PixelImage back = Shoot("main-menu-again");

  // The car card stands at the left of the select screen, dark blue where the menu shows the arena.
  const vb::Color card = Mean(select, 0.05f, 0.45f, 0.3f, 0.55f), before = Mean(menu, 0.05f, 0.45f, 0.3f, 0.55f);
  EXPECT_LT(card.r, 0.25f);
  EXPECT_GT(card.b, card.r + 0.05f);
  EXPECT_GT(std::abs(card.r - before.r) + std::abs(card.g - before.g) + std::abs(card.b - before.b), 0.1f);
  // The green play button is at the bottom centre of the menu, and again after coming back.
  for (const vb::PixelImage* picture : {&menu, &back}) {
    const vb::Color play = Mean(*picture, 0.45f, 0.72f, 0.55f, 0.78f);
    EXPECT_GT(play.g, play.r + 0.2f);
    EXPECT_GT(play.g, play.b + 0.2f);
  }
}

/// Pictures of the other screens, for people to look at; each is checked to be on screen.
TEST_F(MenuWindow, EveryScreenShows) {
  Boot();
  RunTo(2.5);
  UI& front = ui();
  ASSERT_TRUE(Press("Settings Button"));
  RunTo(3);
  Shoot("settings");
  ASSERT_TRUE(Press("Controls"));
  RunTo(3.1);
  Shoot("controls");
  ASSERT_TRUE(Press("Close")); // the controls' own, the one on top
  RunTo(3.15);
  ASSERT_TRUE(Press("Reset Progress"));
  RunTo(3.3);
  Shoot("reset-confirm");
  ASSERT_TRUE(Press("No"));
  ASSERT_TRUE(Press("Close"));
  RunTo(3.6);
  EXPECT_TRUE(front._mainMenu->activeInHierarchy());
  Gameplay_Driving& director = *Game::gameplay();
  Car& car = *front.CarAt(front._currentCarIdx);
  front.OpenSelectCar();
  car.SetNumOwned(car.numOwned() + 3);
  front._tournament->SetNumUserCoins(100);
  front._selectCar->ShowForCar(car);
  RunTo(4.5);
  front._selectCar->OnUpgradePressed();
  RunTo(5.1);
  EXPECT_TRUE(front._selectCar->isUpgrading());
  Shoot("upgrade");
  RunTo(8);
  EXPECT_FALSE(front._selectCar->isUpgrading());
  front._selectCar->OnUpgradePressed(); // level 2 wants 4 cards
  RunTo(8.6);
  EXPECT_TRUE(front._moreCarsScreen->isShown());
  Shoot("more-cars");
  front._moreCarsScreen->Show(false);
  car.SetNumOwned(10);
  front._tournament->SetNumUserCoins(0);
  front._selectCar->ShowForCar(car);
  RunTo(9);
  front._selectCar->OnUpgradePressed();
  RunTo(9.6);
  EXPECT_TRUE(front._moreCoinsScreen->isShown());
  Shoot("more-coins");
  front._moreCoinsScreen->Show(false);
  front.CloseSelectCarAndRevert();
  RunTo(10.5);

  Car& prize = *director._availableCars.back();
  front.ShowRewardScreen(&prize, 4, 40, 1, false);
  RunTo(11.6);
  EXPECT_TRUE(front._rewardScreen->isShown());
  Shoot("reward-closed");
  front._rewardScreen->OpenReward(1);
  RunTo(17.5);
  EXPECT_EQ(front._rewardScreen->state(), RewardScreen::State::OpenedWithOffer);
  const vb::PixelImage opened = Shoot("reward-opened");
  // The prize stage's night blue fills the middle behind the car.
  const vb::Color middle = Mean(opened, 0.0f, 0.3f, 0.1f, 0.5f);
  EXPECT_GT(middle.b, middle.r);
  front._rewardScreen->CollectAndHide();
  RunTo(18.5);
  EXPECT_TRUE(front._mainMenu->activeInHierarchy());

  // Back from a won match: the result over the menu while the ladder moves on.
  front.OnGameOver(true);
  RunTo(19.5);
  EXPECT_EQ(front._lastResultText->text(), "VICTORY!");
  Shoot("after-victory");
}

} // namespace
} // namespace Tovi::test
