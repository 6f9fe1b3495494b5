#pragma once

#include "content/UiBuilder.h"
#include "content/audio/GameSounds.h"
#include "content/frontend/GiftBuilder.h"
#include "content/frontend/LadderBuilder.h"
#include "content/frontend/MenuBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdManager.h"
#include "game/cars/Car.h"
#include "game/frontend/UI.h"
#include "game/shell/Game.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/GameMarker.h"
#include "game/tournament/Tournament.h"
#include "tests/game/frontend/SceneSteps.h"
#include "tests/game/text/TextTestSupport.h"

#include <optional>
#include <string>
#include <vector>

namespace Tovi::test {

/// The eight car names of the game, each a car of the test scene.
inline const std::vector<std::string> CAR_NAMES{"CAR_SCOUT",   "CAR_BOLT",  "CAR_COMET",   "CAR_VIPER",
                                                "CAR_THUNDER", "CAR_TITAN", "CAR_PHANTOM", "CAR_BRICK"};

/// The menu's ladder as the game scene builds it (real builders, English texts loaded), the front-end
/// controller, a play button and eight parked cars; the ad network serves rewarded adverts when asked to.
/// Frames run at 1/60 s of game time.
class LadderScene : public SceneSteps<LadderScene> {
public:
  ScopedLocale locale{"en_US.UTF-8"};
  TextTestEnv env;
  TextWorld world;
  vb::AdNetwork network{{.fillRate = 0, .loadDelaySeconds = 0.1}};
  UI* ui = nullptr;
  Tournament* ladder = nullptr;
  vb::Entity* play = nullptr;
  std::vector<vb::Ref<Car>> cars;
  std::optional<MenuBuilder::FrontEnd> frontEnd;

  LadderScene() { world.AddSystem(network); }

  /// Loads the game scene over what the store holds now and runs its first frames (Setup has run).
  void Build(bool withGift = false) {
    UI::seedFromClock = false;
    vb::Random::InitState(20261225);
    RunUntil(world, [] { return LocalizationUtil::isReady(); });
    Game::_instance = nullptr;
    world.scenes().Register("Game", [this, withGift](vb::Scene&) { BuildScene(withGift); });
    Restart();
  }
  /// Loads the game scene again, as a new run of the game does.
  void Restart() {
    world.scenes().LoadSceneAsync("Game");
    Frames(3); // loads, starts, and runs what the start left for the first frame
  }

  /// Uses the tables a new ladder carries (1, 2, 3, 4, 5 games; a 300-unit bar) and sets the ladder up again.
  void UseDefaultTables() {
    const Tournament defaults;
    ladder->_gamesPerLevel = defaults._gamesPerLevel;
    ladder->_meterSize = defaults._meterSize;
    ladder->Setup();
  }

  /// Builds at a stored position with the tables a new ladder carries.
  Tournament& BuildAt(int level, int game) {
    Store(level, game);
    Build();
    UseDefaultTables();
    return *ladder;
  }

  /// Stores a ladder position before Build.
  void Store(int level, int game, int coins = 0) {
    env.store().SetInt("USR_LVL", level);
    env.store().SetInt("GAME_ID", game);
    env.store().SetInt("USR_COINS", coins);
  }

private:
  void BuildScene(bool withGift) {
    vb::Entity& canvas = UiBuilder::Canvas("Canvas");
    vb::Entity& menu = vb::Entity::Create("Main Menu", &canvas.transform());
    vb::RectTransform::On(menu).Place({0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f});
    ui = &vb::Entity::Create("UI").AddComponent<UI>();
    ui->_mainMenu = menu;
    ui->_lastResultText = UiBuilder::Text(menu, "Last Result", {}, "", 40);
    play = &UiBuilder::Button(menu, "Play Button", {{0.5f, 0}, {0.5f, 0}, {0, 120}, {360, 120}}, {0.2f, 0.8f, 0.3f, 1}).entity();
    frontEnd.emplace(MenuBuilder::FrontEnd{*ui, menu, vb::Entity::Create("Ladder Slot", &menu.transform()),
                                           vb::Entity::Create("Gift Slot", &menu.transform()),
                                           vb::Entity::Create("Gameplay HUD", &canvas.transform()), *play});
    cars.clear();
    for (const std::string& name : CAR_NAMES) {
      vb::Entity& holder = vb::Entity::Create(name);
      holder.SetActive(false); // parked: the car never drives in these tests
      Car& car = holder.AddComponent<Car>();
      car._settings.name = name;
      cars.push_back(car);
    }
    ladder = &LadderBuilder::Build(*frontEnd, cars, nullptr, GameSounds{});
    if (withGift) GiftBuilder::Build(*frontEnd);
    ladder->Setup(); // as the match director does at its creation
  }

public:
  /// The car of the scene with this name.
  Car& CarNamed(const std::string& name) {
    for (const vb::Ref<Car>& car : cars)
      if (car->_settings.name == name) return *car;
    return *cars.front();
  }

  /// What a fresh store on the same file reads: proves the values were saved.
  int SavedInt(const std::string& key, int fallback = -99) const {
    vb::PreferenceStore reread;
    reread.Open(vb::PreferenceStore::DefaultPath());
    return reread.GetInt(key, fallback);
  }
  bool SavedHas(const std::string& key) const {
    vb::PreferenceStore reread;
    reread.Open(vb::PreferenceStore::DefaultPath());
    return reread.HasKey(key);
  }
};

} // namespace Tovi::test
