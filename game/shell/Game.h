#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <string>

class AdManager;
class SoundManager;
namespace vb {
class NotificationManager;
}

namespace Tovi {

class DailyGift;
class Gameplay_Driving;
class UI;

/// The one long-lived object of the process and the registry through which every part reaches the
/// shared services. It survives scene loads, finds each service lazily on first use (searching again
/// while it finds nothing, or after the found one was destroyed), and before the first frame starts
/// the social-network and install-attribution SDKs.
class Game : public vb::Component {
public:
  static vb::Ref<Game> _instance;                     ///< the single instance
  vb::Ref<AdManager> _adManager;                      ///< cached ad manager
  vb::Ref<SoundManager> _sound;                       ///< cached sound manager
  vb::Ref<Gameplay_Driving> _gameplay;                ///< the match director (it registers itself at creation)
  vb::Ref<UI> _ui;                                    ///< the front-end controller (it registers itself at creation)
  vb::Ref<DailyGift> _dailyGift;                      ///< cached daily-gift timer
  vb::Ref<vb::NotificationManager> _notifications;    ///< cached notification manager (inactive in the content)
  std::string _attributionDevKey;                     ///< empty: the attribution SDK stays off
  std::string _appleAppId = "1612345678";             ///< store identifier of the other edition; unused here
  std::string _androidAppId = "com.vroomball.arcade"; ///< application identifier for the attribution SDK
  std::string _notificationChannelId = "channel_0";
  bool _isNotificationsInitialized = false;

  /// Name of the entity that receives the attribution SDK's callbacks (the Game entity itself).
  static constexpr const char* ATTRIBUTION_RECEIVER = "Game";

  /// The first active Game of the loaded scenes, else a new one on a new surviving entity.
  static Game& instance();
  /// The first active AdManager, else a new one added to the Game entity itself.
  static AdManager& adManager();
  /// The match director: the registered one, else the first active one; null while there is none.
  static Gameplay_Driving* gameplay();
  /// The front-end controller: the registered one, else the first active one; null while there is none.
  static UI* ui();
  /// The first active SoundManager; null while there is none.
  static SoundManager* sound();
  /// The first active DailyGift; null while there is none.
  static DailyGift* dailyGift();
  /// True while the front end shows every car as unlocked (false without a front end).
  static bool unlockAllCars();
  /// The notification manager: the content's reference, else the first active one; null while none.
  static vb::NotificationManager* notifications();

  /// Registers the notification channel once; without a notification manager it does nothing and
  /// leaves itself to be tried again.
  void InitNotifications();

protected:
  void Awake() override;
  void Start() override;

private:
  void InitSocialSdk();
  void InitAttributionSdk();

  /// The cached service, else the first active one of the loaded scenes (which is then cached).
  template <class T>
  static T* Lookup(vb::Ref<T>& cache) {
    if (T* found = cache.get()) return found;
    cache = vb::FindFirst<T>();
    return cache.get();
  }
};

} // namespace Tovi
