#include "content/Scenes.h"

#include "content/AdContent.h"
#include "content/Title.h"
#include "content/UiBuilder.h"
#include "content/audio/GameSounds.h"
#include "content/cars/CarFactory.h"
#include "content/frontend/GiftBuilder.h"
#include "content/frontend/LadderBuilder.h"
#include "content/frontend/MenuBuilder.h"
#include "content/frontend/TutorialBuilder.h"
#include "content/match/ArenaBuilder.h"
#include "content/match/CameraRig.h"
#include "content/match/MatchBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/services/FileLocations.h"
#include "engine/services/NotificationManager.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/frontend/BigTutorial.h"
#include "game/frontend/UI.h"
#include "game/shell/Game.h"
#include "game/shell/Preloader.h"

namespace {

/// Boot: the title on a dark screen while the texts load, then the game scene.
void BuildBoot(vb::Scene&) {
  vb::Entity& camera = vb::Entity::Create("Boot Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<vb::Camera>().backgroundColor = {0.05f, 0.08f, 0.18f, 1};
  vb::Entity& canvas = UiBuilder::Canvas("Boot Canvas");
  Title::Build(canvas, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {0, 40}, .size = {1400, 240}}, 170);
  vb::Entity::Create("Preloader").AddComponent<Tovi::Preloader>();
}

SoundManager& BuildSound() {
  const GameSounds& sounds = GameSounds::Get(vb::FileLocations::Join(vb::FileLocations::dataDir(), GameSounds::FOLDER));
  vb::Entity& holder = vb::Entity::Create("SoundManager");
  SoundManager& sound = holder.AddComponent<SoundManager>();
  vb::AudioSource& music = holder.AddComponent<vb::AudioSource>();
  music.SetLoop(true);
  sound._musicSource = music;
  sound._feMusic = sounds.feMusic;
  sound._winMusic = sounds.winMusic;
  sound._lossMusic = sounds.lossMusic;
  sound._gameplayMusic = sounds.gameplayMusic;
  sound._sfxCrash = sounds.crash;
  sound._sfxTireScreech = sounds.tireScreech;
  sound._sfxBurst = sounds.burstRoar;
  sound._clicks = sounds.clicks;
  sound._whooshes = sounds.whooshes;
  return sound;
}

/// Game: the registry and services, the arena with its cameras and cars, the front end with the ladder
/// and the daily gift, the adverts, and the match director with its interface.
void BuildGame(vb::Scene&) {
  vb::Entity& gameHolder = vb::Entity::Create("Game");
  Tovi::Game& game = gameHolder.AddComponent<Tovi::Game>();
  vb::Entity& notifications = vb::Entity::Create("Notifications");
  notifications.SetActive(false); // switched on when the notification channel is registered
  game._notifications = notifications.AddComponent<vb::NotificationManager>();
  SoundManager& sound = BuildSound();
  AdContent::BuildAdManager();

  const ArenaBuilder::Parts arena = ArenaBuilder::Build();
  const CameraRig::Parts cameras = CameraRig::Build();
  const std::vector<vb::Ref<Tovi::Car>> cars = CarFactory::BuildAll();

  vb::Entity& canvas = UiBuilder::Canvas("Menu Canvas");
  const MenuBuilder::FrontEnd frontEnd = MenuBuilder::Build(canvas, sound);
  frontEnd.ui._bigTutorial = TutorialBuilder::Build(canvas);
  const GameSounds& sounds = GameSounds::Get(vb::FileLocations::Join(vb::FileLocations::dataDir(), GameSounds::FOLDER));
  LadderBuilder::Build(frontEnd, cars, arena.arena, sounds);
  GiftBuilder::Build(frontEnd);

  MatchBuilder::Build({frontEnd, cameras, arena, cars, sounds});
}

} // namespace

void RegisterScenes(vb::SceneManager& scenes) {
  scenes.Register("Boot", BuildBoot);
  scenes.Register("Game", BuildGame);
}
