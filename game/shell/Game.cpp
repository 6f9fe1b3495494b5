#include "game/shell/Game.h"

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/NotificationManager.h"
#include "engine/services/Prefs.h"
#include "engine/services/SocialSdk.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/UI.h"
#include "game/match/Gameplay_Driving.h"
#include "game/shell/BindingPrefs.h"
#include "game/shell/GraphicsSetting.h"
#include "game/tournament/DailyGift.h"

namespace Tovi {

vb::Ref<Game> Game::_instance;

Game& Game::instance() {
  if (Game* game = Lookup(_instance)) return *game;
  vb::Entity& holder = vb::Entity::Create("Game");
  _instance = holder.AddComponent<Game>();
  return *_instance;
}

AdManager& Game::adManager() {
  Game& game = instance();
  if (AdManager* found = Lookup(game._adManager)) return *found;
  game._adManager = game.entity().AddComponent<AdManager>();
  return *game._adManager;
}

Gameplay_Driving* Game::gameplay() { return Lookup(instance()._gameplay); }

UI* Game::ui() { return Lookup(instance()._ui); }

bool Game::unlockAllCars() {
  const UI* front = ui();
  return front && front->unlockAll();
}

SoundManager* Game::sound() { return Lookup(instance()._sound); }

DailyGift* Game::dailyGift() { return Lookup(instance()._dailyGift); }

vb::NotificationManager* Game::notifications() { return Lookup(instance()._notifications); }

void Game::Awake() {
  entity().DontDestroyOnLoad();
  GraphicsSetting::Apply(GraphicsSetting::Stored());
  BindingPrefs::Restore();
  // The stored display mode; without a window (or refused) the game stays as it started.
  if (vb::Prefs::GetInt("FULLSCREEN", 0) == 1) vb::Screen::RequestFullscreen(true);
}

void Game::Start() {
  InitSocialSdk();
  InitAttributionSdk();
  // Any stored value counts, even one that does not parse: a gift is pending.
  if (vb::Prefs::HasKey("NEXT_GIFT")) InitNotifications();
}

void Game::InitSocialSdk() {
  vb::SocialSdk& sdk = vb::SocialSdk::current();
  if (sdk.isInitialized()) {
    sdk.ActivateApp();
    return;
  }
  sdk.Init([] { vb::SocialSdk::current().ActivateApp(); });
}

void Game::InitAttributionSdk() {
  if (_attributionDevKey.empty()) return;
  vb::AttributionSdk& sdk = vb::AttributionSdk::current();
  sdk.SetDevKey(_attributionDevKey);
  sdk.SetAppId(_androidAppId);
  sdk.Start(_attributionDevKey, ATTRIBUTION_RECEIVER);
}

void Game::InitNotifications() {
  if (_isNotificationsInitialized) return;
  vb::NotificationManager* manager = notifications();
  if (!manager) return;
  manager->entity().SetActive(true);
  vb::NotificationChannel channel;
  channel.id = _notificationChannelId;
  channel.name = "DefaultChannel";
  channel.description = "Notifications";
  channel.showsBadge = true;
  channel.usesLights = false;
  channel.vibrates = true;
  channel.highPriority = false;
  channel.style = vb::NotificationStyle::Popup;
  channel.privacy = vb::LockScreenVisibility::Public;
  manager->Initialize({channel});
  _isNotificationsInitialized = true;
}

} // namespace Tovi
