#pragma once

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/FileLocations.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/WebRequestSystem.h"
#include "game/ads/AdManager.h"
#include "tests/engine/services/TempFolder.h"

#include <chrono>
#include <functional>

namespace vb::test {

/// A world with the services the ad manager uses: web requests, the simulated ad network, remote settings,
/// a preference store and a user folder of its own, and a UTC clock the test moves by hand.
/// Members are declared in teardown order: the world goes first.
struct AdsTestRig {
  TempFolder folder;
  PreferenceStore store;
  RemoteSettings settings;
  RemoteSettings* previousSettings = RemoteSettings::Install(&settings);
  AdNetwork network;
  WebRequestSystem web;
  UtcTime now = UtcTime(std::chrono::hours(24 * 20000));
  World world;

  AdsTestRig() {
    FileLocations::SetUserDir(folder.path());
    store.Open(folder.File("prefs.db"));
    Prefs::Install(&store);
    DeviceInfo::SetClock([this] { return now; }, std::chrono::seconds(0));
    world.AddSystem(web);
    world.AddSystem(network);
  }
  ~AdsTestRig() {
    world.RemoveSystem(network);
    world.RemoveSystem(web);
    DeviceInfo::ResetClock();
    Prefs::Install(nullptr);
    RemoteSettings::Install(previousSettings);
    FileLocations::SetUserDir("");
  }

  /// An ad manager set up by `configure` before its creation step, then taken through its first frame.
  AdManager& MakeAdManager(const std::function<void(AdManager&)>& configure = {}) {
    Entity& holder = Entity::Create("AdManager");
    holder.SetActive(false);
    AdManager& ads = holder.AddComponent<AdManager>();
    if (configure) configure(ads);
    holder.SetActive(true);
    world.RunFrame(STEP);
    return ads;
  }
  /// Runs frames of STEP for about `seconds` of the world's clock (the UTC clock stays where it is).
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / STEP + 0.5);
    for (int i = 0; i < frames; ++i) world.RunFrame(STEP);
  }
  /// Moves the UTC clock on.
  void Advance(std::chrono::seconds seconds) { now += seconds; }

  static constexpr double STEP = 0.05;
};

} // namespace vb::test
