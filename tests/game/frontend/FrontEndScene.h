#pragma once

#include "content/UiBuilder.h"
#include "content/audio/GameSounds.h"
#include "content/frontend/LadderBuilder.h"
#include "content/frontend/MenuBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/FileLocations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/frontend/AddItemsScreen.h"
#include "game/frontend/RewardScreen.h"
#include "game/frontend/SelectCar.h"
#include "game/frontend/UI.h"
#include "game/match/Gameplay_Driving.h"
#include "game/shell/Game.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/Tournament.h"
#include "tests/game/frontend/SceneSteps.h"
#include "tests/game/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Tovi::test {

/// The front end as the game scene builds it (the real menu, screens and ladder builders, English texts),
/// with a match director holding eight parked cars and the two car-select cameras, and an ad network that
/// serves rewarded adverts when asked to. The scene is the world's first, so a restart loads it again.
/// Frames run at 1/60 s of game time.
class FrontEndScene : public SceneSteps<FrontEndScene> {
public:
  static inline const std::vector<std::string> CAR_NAMES{"CAR_SCOUT",   "CAR_BOLT",  "CAR_COMET",   "CAR_VIPER",
                                                         "CAR_THUNDER", "CAR_TITAN", "CAR_PHANTOM", "CAR_BRICK"};
  ScopedLocale locale{"en_US.UTF-8"};
  TextTestEnv env;
  TextWorld world;
  vb::InputSystem input{vb::InputSystem::Source::None};
  vb::UiSystem uiSystem;
  vb::AdNetwork network{{.fillRate = 0, .loadDelaySeconds = 0.1}};

  FrontEndScene() {
    world.AddSystem(input);
    world.AddSystem(uiSystem);
    world.AddSystem(network);
  }
  ~FrontEndScene() {
    world.RemoveSystem(network);
    world.RemoveSystem(uiSystem);
    world.RemoveSystem(input);
  }
  /// Plays timed input events (the input script's verbs), counted from now.
  void Play(const std::string& script) {
    std::string error;
    std::optional<vb::InputScript> parsed = vb::InputScript::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    input.PlayScript(std::move(*parsed));
  }

  /// Loads the scene over what the store holds now and runs its first frames. Without a stored car index
  /// this is a first start, which gives one car of the first prize pool a card.
  void Build() {
    UI::seedFromClock = false;
    Game::_instance = nullptr;
    world.scenes().Register("Game", [](vb::Scene&) { BuildScene(); });
    // The texts load on another thread: the seed is set once they are in, so no frame count depends on it.
    RunUntil(world, [] { return LocalizationUtil::isReady(); });
    vb::Random::InitState(20261225);
    world.scenes().LoadSceneAsync("Game");
    Frames(3);
  }

  /// Plays the rewarded advert on screen to its end (it closes itself), or closes it at once (skipped).
  void Watch(bool toTheEnd) {
    network.settings().rewardedSeconds = 0.2;
    network.settings().closesItself = toTheEnd;
    Seconds(0.1);
    if (!toTheEnd) network.CloseFullScreen();
    Seconds(0.5);
    network.settings().closesItself = false;
  }

  UI& ui() const { return *Game::ui(); }
  Tournament& ladder() const { return *ui()._tournament; }
  Gameplay_Driving& director() const { return *Game::gameplay(); }
  Car& CarAt(int index) const { return *ui().CarAt(index); }
  Car& CarNamed(const std::string& name) const {
    for (const vb::Ref<Car>& car : director()._availableCars)
      if (car->_settings.name == name) return *car;
    return *director()._availableCars.front();
  }
  /// Presses a button of the scene by its entity name (the first one that can be operated), as a click does,
  /// after a frame for the screens to settle who is on top.
  bool Press(const std::string& name) {
    Frames(1);
    for (vb::Button* button : world.FindAll<vb::Button>())
      if (button->entity().name() == name && button->IsInteractable()) {
        button->Click();
        return true;
      }
    return false;
  }
  /// What a fresh store on the same file reads: proves the values were saved.
  int SavedInt(const std::string& key, int fallback = -99) const {
    vb::PreferenceStore reread;
    reread.Open(vb::PreferenceStore::DefaultPath());
    return reread.GetInt(key, fallback);
  }
  /// Every key a fresh store on the same file holds.
  std::vector<std::string> SavedKeys() const {
    vb::PreferenceStore reread;
    reread.Open(vb::PreferenceStore::DefaultPath());
    std::vector<std::string> keys;
    for (const auto& entry : reread.Entries()) keys.push_back(entry.key);
    return keys;
  }
  /// The analytics lines written so far that name `event`.
  std::vector<std::string> Events(const std::string& event) const {
    std::vector<std::string> found;
    std::ifstream file(vb::FileLocations::Join(vb::FileLocations::userDir(), "analytics.jsonl"));
    for (std::string line; std::getline(file, line);)
      if (line.find("\"event\":\"" + event + "\"") != std::string::npos) found.push_back(line);
    return found;
  }

private:
  static vb::VirtualCamera& Camera(const std::string& name) { return vb::Entity::Create(name).AddComponent<vb::VirtualCamera>(); }
  static void BuildScene() {
    vb::Entity& screenCamera = vb::Entity::Create("Main Camera");
    vb::CameraBrain& brain = screenCamera.AddComponent<vb::CameraBrain>();
    vb::Entity& holder = vb::Entity::Create("SoundManager");
    SoundManager& sound = holder.AddComponent<SoundManager>();
    vb::Entity& canvas = UiBuilder::Canvas("Canvas");
    const MenuBuilder::FrontEnd frontEnd = MenuBuilder::Build(canvas, sound);
    std::vector<vb::Ref<Car>> cars;
    for (size_t i = 0; i < CAR_NAMES.size(); ++i) {
      vb::Entity& carHolder = vb::Entity::Create(CAR_NAMES[i]);
      carHolder.transform().SetPosition({static_cast<float>(i) * 4, 0, 0});
      Car& car = carHolder.AddComponent<Car>();
      car._settings.name = CAR_NAMES[i];
      car._settings.speedRange = {0.2f, 0.8f};
      cars.push_back(car);
    }
    LadderBuilder::Build(frontEnd, cars, nullptr, GameSounds{});
    Gameplay_Driving& director = vb::Entity::Create("Gameplay").AddComponent<Gameplay_Driving>();
    director._availableCars = cars;
    director._mainCamBrain = brain;
    director._mainMenuCamera = Camera("Menu Camera");
    director._carSelectCamera = Camera("Select Camera");
    director._carSelectCamera2 = Camera("Select Camera 2");
  }
};

} // namespace Tovi::test
