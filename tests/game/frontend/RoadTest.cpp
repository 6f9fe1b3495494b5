#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/cars/Car.h"
#include "game/frontend/RewardScreen.h"
#include "game/frontend/UI.h"
#include "game/match/Gameplay_Driving.h"
#include "game/shell/Game.h"
#include "game/tournament/Tournament.h"
#include "tests/game/text/TextTestSupport.h"

#include <gtest/gtest.h>

namespace Tovi::test {
namespace {

/// The real boot and game scenes, headless, with physics and an ad network that has no adverts; the
/// computer drives the player's car, and the test presses the screens' buttons as a player would.
struct Road {
  ScopedLocale locale{"en_US.UTF-8"};
  TextTestEnv env{VB_GAME_DATA_DIR};
  std::unique_ptr<vb::AudioSystem> audio = vb::AudioSystem::Create(vb::AudioMode::Silent);
  TextWorld world;
  vb::UiSystem ui;
  vb::PhysicsWorld physics;
  vb::AdNetwork network{{.fillRate = 0, .loadDelaySeconds = 0.1}};

  Road() {
    UI::seedFromClock = false;
    vb::Random::InitState(11);
    Game::_instance = nullptr;
    for (vb::EngineSystem* system : {static_cast<vb::EngineSystem*>(&physics), static_cast<vb::EngineSystem*>(&ui),
                                     static_cast<vb::EngineSystem*>(audio.get()), static_cast<vb::EngineSystem*>(&network)})
      world.AddSystem(*system);
    RegisterScenes(world.scenes());
    world.scenes().LoadSceneAsync(0);
  }
  ~Road() {
    for (vb::EngineSystem* system : {static_cast<vb::EngineSystem*>(&network), static_cast<vb::EngineSystem*>(audio.get()),
                                     static_cast<vb::EngineSystem*>(&ui), static_cast<vb::EngineSystem*>(&physics)})
      world.RemoveSystem(*system);
  }
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.RunFrame(1.0 / 60);
  }
  bool Press(const std::string& name) {
    world.RunFrame(1.0 / 60);
    for (vb::Button* button : world.FindAll<vb::Button>())
      if (button->entity().name() == name && button->IsInteractable()) {
        button->Click();
        return true;
      }
    return false;
  }
  int Saved(const std::string& key, int fallback = -99) const {
    vb::PreferenceStore reread;
    reread.Open(vb::PreferenceStore::DefaultPath());
    return reread.GetInt(key, fallback);
  }
};

TEST(Road, AFreshInstallWinsLeagueOnesGameOpensAndCollectsThePrizeAndLandsOnLeagueTwo) {
  Road road;
  ASSERT_TRUE(RunUntil(road.world, [&] { return road.world.scenes().activeScene().name() == "Game"; }));
  road.Seconds(1);
  UI& ui = *Game::ui();
  Gameplay_Driving& director = *Game::gameplay();
  Tournament& ladder = *ui._tournament;
  director._autoPilot = true;
  ASSERT_EQ(ladder.currentLevel(), 0);

  // League 1 is one game: play until it is won (a loss there loses nothing).
  for (int match = 0; match < 4 && !ui._rewardScreen->isShown(); ++match) {
    ASSERT_TRUE(road.Press("Play Button")) << "match " << match;
    EXPECT_FALSE(ui._mainMenu->activeInHierarchy());
    for (int frame = 0; frame < 60 * 400 && director.isMatchRunning(); ++frame) road.world.RunFrame(1.0 / 60);
    ASSERT_TRUE(road.Press("Continue")) << "the result screen's button, match " << match;
    for (int frame = 0; frame < 60 && director.isMatchRunning(); ++frame) road.world.RunFrame(1.0 / 60);
    ASSERT_FALSE(director.isMatchRunning()) << "the match ends";
    road.Seconds(6);
  }
  RewardScreen& reward = *ui._rewardScreen;
  ASSERT_TRUE(reward.isShown()) << "the championship opens the prize";
  EXPECT_EQ(reward._titleText->text(), "LEAGUE 1 CHAMPION!");
  EXPECT_TRUE(road.env.store().HasKey("PENDING_PRIZE")) << "the prize waits in the store until it is opened";
  Car& prize = *reward._rewardCar;
  const int cards = reward._numCars, coins = reward._numCoins;
  EXPECT_GT(cards, 0);
  EXPECT_GT(coins, 0);
  const int ownedBefore = prize.numOwned();

  road.Seconds(0.6);
  ASSERT_TRUE(road.Press("Open"));
  road.Seconds(6);
  EXPECT_EQ(reward._coinText->text(), "x " + std::to_string(coins));
  EXPECT_EQ(reward._rewardAmtText->text(), "x " + std::to_string(cards));
  ASSERT_TRUE(road.Press("Collect"));
  road.Seconds(3);
  EXPECT_FALSE(reward.isShown());
  EXPECT_TRUE(ui._mainMenu->activeInHierarchy());
  EXPECT_EQ(road.Saved("USR_LVL"), 1);
  EXPECT_EQ(road.Saved("GAME_ID"), 0);
  EXPECT_EQ(road.Saved("USR_COINS"), coins);
  EXPECT_EQ(road.Saved(prize._settings.name + "_NUM"), ownedBefore + cards);
  EXPECT_FALSE(road.env.store().HasKey("PENDING_PRIZE"));
  EXPECT_GE(road.Saved(UI::NUM_WINS), 1);
  EXPECT_EQ(ladder.currentLevel(), 1);
  EXPECT_TRUE(ui._tournament->_playButton->activeInHierarchy());
}

} // namespace
} // namespace Tovi::test
