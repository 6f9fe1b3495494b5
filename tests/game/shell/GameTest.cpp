#include "game/shell/Game.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/NotificationManager.h"
#include "engine/services/SocialSdk.h"
#include "tests/game/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Tovi {
namespace {

/// Lines of analytics.jsonl that name an event.
int CountEvents(const std::string& event) {
  std::ifstream in(vb::AnalyticsLog::path());
  int count = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find("\"event\":\"" + event + "\"") != std::string::npos) ++count;
  return count;
}

/// A game scene with a Game and an inactive notification manager that the Game references.
struct GameScene {
  test::TextTestEnv env{""};
  vb::SocialSdk social;
  vb::SocialSdk* previousSocial = vb::SocialSdk::Install(&social);
  vb::World world;
  Game* game = nullptr;
  vb::NotificationManager* notifications = nullptr;

  ~GameScene() { vb::SocialSdk::Install(previousSocial); }

  void Build() {
    world.scenes().Register("Game", [this](vb::Scene&) {
      vb::Entity& holder = vb::Entity::Create("Game");
      game = &holder.AddComponent<Game>();
      vb::Entity& notificationHolder = vb::Entity::Create("Notifications");
      notificationHolder.SetActive(false);
      notifications = &notificationHolder.AddComponent<vb::NotificationManager>();
      game->_notifications = *notifications;
    });
    world.scenes().LoadSceneAsync("Game");
    world.RunFrame(0.02); // loads
    world.RunFrame(0.02); // before the first frame: Start
  }
};

TEST(GameRegistry, InstanceIsMadeWhenMissingAndSurvivesSceneLoads) {
  vb::World world;
  world.scenes().Register("Other", [](vb::Scene&) {});
  Game::_instance = nullptr;
  Game& game = Game::instance();
  EXPECT_TRUE(game._attributionDevKey.empty());
  EXPECT_EQ(&Game::instance(), &game) << "found once, then cached";
  world.scenes().LoadSceneAsync("Other");
  world.RunFrame(0.02);
  EXPECT_EQ(&Game::instance(), &game);
  EXPECT_EQ(&game.entity().scene(), &world.scenes().persistentScene());
  EXPECT_EQ(Game::sound(), nullptr) << "no sound manager in the scene: empty, searched again next time";
}

TEST(GameRegistry, NoPendingGiftRegistersTheChannelOnlyWhenFirstAskedAndOnce) {
  GameScene scene;
  scene.Build();
  EXPECT_FALSE(scene.game->_isNotificationsInitialized);
  EXPECT_FALSE(scene.notifications->entity().activeSelf());
  scene.game->InitNotifications();
  scene.game->InitNotifications();
  EXPECT_TRUE(scene.game->_isNotificationsInitialized);
  EXPECT_TRUE(scene.notifications->entity().activeSelf());
  ASSERT_EQ(scene.notifications->channels().size(), 1u);
  const vb::NotificationChannel& channel = scene.notifications->channels()[0];
  EXPECT_EQ(channel.id, "channel_0");
  EXPECT_EQ(channel.name, "DefaultChannel");
  EXPECT_EQ(channel.description, "Notifications");
  EXPECT_TRUE(channel.showsBadge && channel.vibrates);
  EXPECT_FALSE(channel.usesLights || channel.highPriority);
}

TEST(GameRegistry, AnyStoredGiftTimeRegistersTheChannelBeforeTheFirstFrame) {
  GameScene scene;
  scene.env.store().SetString("NEXT_GIFT", "not a date");
  scene.Build();
  EXPECT_TRUE(scene.game->_isNotificationsInitialized);
  EXPECT_EQ(scene.notifications->channels().size(), 1u);
}

TEST(GameRegistry, WithoutANotificationManagerInitIsRetriedLater) {
  test::TextTestEnv env("");
  vb::World world;
  Game::_instance = nullptr;
  Game& game = Game::instance();
  game.InitNotifications();
  EXPECT_FALSE(game._isNotificationsInitialized);
  vb::Entity::Create("Notifications").AddComponent<vb::NotificationManager>();
  game.InitNotifications();
  EXPECT_TRUE(game._isNotificationsInitialized);
}

TEST(GameRegistry, SocialSdkIsInitialisedOnceAndTheAppActivationReported) {
  for (bool alreadyInitialised : {false, true}) {
    SCOPED_TRACE(alreadyInitialised ? "already initialised" : "fresh");
    GameScene scene;
    if (alreadyInitialised) scene.social.Init();
    const int initsBefore = CountEvents("initialize");
    scene.Build();
    EXPECT_TRUE(scene.social.isInitialized());
    EXPECT_EQ(CountEvents("initialize") - initsBefore, alreadyInitialised ? 0 : 1);
    EXPECT_EQ(CountEvents("activate_app"), 1);
  }
}

} // namespace
} // namespace Tovi
