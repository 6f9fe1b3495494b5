#include "content/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/UI.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/InstantReplay.h"
#include "game/match/SplitScreen.h"
#include "game/shell/Game.h"
#include "game/text/LanguageSelectBtn.h"
#include "game/text/LocalizationUtil.h"
#include "tests/game/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// The real boot and game scenes, headless, with the platform systems the menu needs.
struct MenuRun {
  Tovi::test::TextTestEnv env{VB_CONTENT_DATA_DIR};
  std::unique_ptr<vb::AudioSystem> audio = vb::AudioSystem::Create(vb::AudioMode::Silent);
  Tovi::test::TextWorld world;
  vb::UiSystem ui;

  MenuRun() {
    world.AddSystem(ui);
    world.AddSystem(*audio);
    RegisterScenes(world.scenes());
    world.scenes().LoadSceneAsync(0);
  }
  ~MenuRun() {
    world.RemoveSystem(*audio);
    world.RemoveSystem(ui);
  }
  /// Boots into the game scene and runs a few frames of the menu.
  bool RunUntilMenu() {
    if (!Tovi::test::RunUntil(world, [this] { return world.scenes().activeScene().name() == "Game"; })) return false;
    for (int frame = 0; frame < 5; ++frame) world.RunFrame(0.02);
    return true;
  }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> found;
    for (vb::Scene* scene : world.scenes().loadedScenes())
      for (const auto& entity : scene->entities())
        for (T* component : entity->GetComponents<T>()) found.push_back(component);
    return found;
  }
  vb::Label* LabelNamed(const std::string& name) {
    for (vb::Label* label : All<vb::Label>())
      if (label->entity().name() == name) return label;
    return nullptr;
  }
  /// Presses the menu's settings button and lets the panel open.
  void OpenSettings() {
    ButtonNamed("Settings Button")->Click();
    world.RunFrame(0.02);
  }
  /// Boots into the menu, opens the settings and finds the button of that name there (null when any of it fails).
  vb::Button* SettingsButton(const std::string& name) {
    if (!RunUntilMenu()) return nullptr;
    OpenSettings();
    return ButtonNamed(name);
  }
  vb::Button* ButtonNamed(const std::string& name) {
    for (vb::Button* button : All<vb::Button>())
      if (button->entity().name() == name) return button;
    return nullptr;
  }
};

TEST(GameScene, BootsIntoTheMenuWithMusicAndTheSettingsPanel) {
  Tovi::test::ScopedLocale locale("de_DE.UTF-8");
  MenuRun run;
  ASSERT_TRUE(run.RunUntilMenu());

  SoundManager* sound = Tovi::Game::sound();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(sound->_musicSource);
  EXPECT_TRUE(sound->_musicSource->isPlaying()) << "the front-end music plays";
  const auto& menuTracks = sound->_feMusic;
  EXPECT_NE(std::find(menuTracks.begin(), menuTracks.end(), sound->_musicSource->clip()), menuTracks.end());

  vb::Label* ready = run.LabelNamed("Ready");
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->text(), "BEREIT");
  run.OpenSettings();
  const std::vector<Tovi::LanguageSelectBtn*> languages = run.All<Tovi::LanguageSelectBtn>();
  EXPECT_EQ(languages.size(), 7u);
  for (const Tovi::LanguageSelectBtn* button : languages) {
    ASSERT_TRUE(button->_currentMark) << button->name();
    EXPECT_EQ(button->_currentMark->activeSelf(), button->language() == Tovi::Lang::GE) << "only the language in use is marked";
  }
}

TEST(GameScene, TheSwitchesFlipTheStoredSettingsAndTheirIcons) {
  MenuRun run;
  ASSERT_TRUE(run.RunUntilMenu());
  SoundManager* sound = Tovi::Game::sound();
  ASSERT_NE(sound, nullptr);
  vb::Button* open = run.ButtonNamed("Settings Button");
  ASSERT_NE(open, nullptr);
  open->Click();
  run.world.RunFrame(0.02);
  vb::Button* effects = run.ButtonNamed("Effects");
  vb::Button* music = run.ButtonNamed("Music");
  ASSERT_TRUE(effects && music);
  ASSERT_TRUE(effects->entity().activeInHierarchy()) << "the gear opens the settings";

  effects->Click();
  music->Click();
  EXPECT_EQ(vb::Prefs::GetInt("SFX", 1), 0);
  EXPECT_EQ(vb::Prefs::GetInt("MUSIC", 1), 0);
  EXPECT_TRUE(sound->_musicSource->isPlaying()) << "music off mutes the track, which keeps its place";
  EXPECT_EQ(sound->_musicSource->volume(), 0.0f);
  EXPECT_FALSE(sound->_sfxOnIconObj->activeSelf());
  EXPECT_TRUE(sound->_sfxOffIconObj->activeSelf());
  EXPECT_EQ(run.env.SavedString("LANG"), "EN");

  music->Click();
  EXPECT_EQ(vb::Prefs::GetInt("MUSIC", 0), 1);
  EXPECT_TRUE(sound->_musicOnIconObj->activeSelf());
}

TEST(GameScene, TheComputerPlayersChoiceIsStoredAndTheChosenOneShowsGold) {
  MenuRun run;
  ASSERT_TRUE(run.RunUntilMenu());
  run.OpenSettings();
  vb::Button* classic = run.ButtonNamed("Computer Players CPU_CLASSIC");
  vb::Button* smart = run.ButtonNamed("Computer Players CPU_SMART");
  ASSERT_TRUE(classic && smart);
  const auto face = [](vb::Button* b) { return b->entity().GetComponent<vb::Image>()->color(); };
  EXPECT_EQ(Tovi::Gameplay_Driving::StoredComputerPlayers(), Tovi::eDriverKind::Classic) << "Classic by default";
  const vb::Color gold = face(classic);
  EXPECT_NE(face(smart), gold);
  smart->Click();
  EXPECT_EQ(vb::Prefs::GetInt(Tovi::Gameplay_Driving::COMPUTER_PLAYERS, 0), 1);
  EXPECT_EQ(face(smart), gold);
  EXPECT_NE(face(classic), gold);
  classic->Click();
  EXPECT_EQ(Tovi::Gameplay_Driving::StoredComputerPlayers(), Tovi::eDriverKind::Classic);
}

TEST(GameScene, TheReplaysButtonTurnsThemOffAndOnAgainAndSaysSo) {
  MenuRun run;
  vb::Button* replays = run.SettingsButton("Replays");
  ASSERT_NE(replays, nullptr);
  ASSERT_TRUE(replays->entity().activeInHierarchy());
  const vb::Label* text = replays->entity().GetComponentInChildren<vb::Label>();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(Tovi::InstantReplay::StoredOn()) << "on by default";
  EXPECT_EQ(text->text(), "ON");
  const vb::Color on = replays->entity().GetComponent<vb::Image>()->color();
  replays->Click();
  EXPECT_EQ(vb::Prefs::GetInt(Tovi::InstantReplay::REPLAYS, 1), 0);
  EXPECT_EQ(text->text(), "OFF");
  EXPECT_NE(replays->entity().GetComponent<vb::Image>()->color(), on);
  replays->Click();
  EXPECT_TRUE(Tovi::InstantReplay::StoredOn());
  EXPECT_EQ(text->text(), "ON");
}

TEST(GameScene, TheSplitScreenButtonStepsThroughItsLayoutsAndStoresEach) {
  MenuRun run;
  vb::Button* split = run.SettingsButton("Split Screen");
  ASSERT_NE(split, nullptr);
  const auto caption = [split] { return split->entity().GetComponentInChildren<vb::Label>()->text(); };
  EXPECT_EQ(caption(), Tovi::LocalizationUtil::GetString("SPLIT_OFF")) << "off until chosen";
  const Tovi::eSplitScreen order[] = {Tovi::eSplitScreen::SideBySide, Tovi::eSplitScreen::Stacked, Tovi::eSplitScreen::Off};
  for (const Tovi::eSplitScreen layout : order) {
    split->Click();
    EXPECT_EQ(vb::Prefs::GetInt(Tovi::SplitScreen::KEY, -1), static_cast<int>(layout));
    EXPECT_EQ(caption(), Tovi::LocalizationUtil::GetString(Tovi::SplitScreen::TextKey(layout)));
  }
}

TEST(GameScene, ALanguageChangeRestartsTheGameInTheNewLanguageWithTheSameCar) {
  Tovi::test::ScopedLocale locale("en_US.UTF-8");
  MenuRun run;
  ASSERT_TRUE(run.RunUntilMenu());
  const vb::Ref<Tovi::UI> before = Tovi::Game::ui();
  ASSERT_TRUE(before);
  const int car = before->_currentCarIdx;
  run.OpenSettings();
  run.ButtonNamed("Language Deutsch")->Click();
  ASSERT_TRUE(Tovi::test::RunUntil(run.world, [&] { return run.world.scenes().activeScene().name() == "Boot"; }))
      << "the game restarts from the boot scene";
  ASSERT_TRUE(run.RunUntilMenu());
  EXPECT_FALSE(before);
  ASSERT_NE(Tovi::Game::ui(), nullptr);
  EXPECT_EQ(Tovi::Game::ui()->_lastResultText->text(), "BEREIT");
  EXPECT_EQ(Tovi::Game::ui()->_currentCarIdx, car) << "the same car: not a first start";
}

TEST(GameScene, ResetProgressYesErasesEveryKeyAndStartsAfresh) {
  MenuRun run;
  vb::Prefs::SetInt("USR_COINS", 900);
  vb::Prefs::SetInt("CAR_TITAN_NUM", 7);
  vb::Prefs::SetString("USERNAME", "Kim");
  vb::Prefs::Save();
  ASSERT_TRUE(run.RunUntilMenu());
  run.OpenSettings();
  run.ButtonNamed("Reset Progress")->Click();
  run.world.RunFrame(0.02);
  run.ButtonNamed("Yes")->Click();
  EXPECT_TRUE(run.env.store().Entries().empty()) << "every key erased at once";
  ASSERT_TRUE(Tovi::test::RunUntil(run.world, [&] { return run.world.scenes().activeScene().name() == "Boot"; }));
  ASSERT_TRUE(run.RunUntilMenu());
  EXPECT_EQ(Tovi::Game::ui()->userName(), "Player");
  EXPECT_EQ(vb::Prefs::GetInt("USR_COINS", 0), 0);
  EXPECT_LE(vb::Prefs::GetInt("CAR_TITAN_NUM", 0), 1) << "at most the first start's card";
  EXPECT_TRUE(vb::Prefs::HasKey("car_idx")) << "a first start again";
}

TEST(GameScene, ResetProgressAsksFirstAndNoKeepsEverything) {
  MenuRun run;
  ASSERT_TRUE(run.RunUntilMenu());
  run.OpenSettings();
  vb::Button* reset = run.ButtonNamed("Reset Progress");
  ASSERT_NE(reset, nullptr);
  ASSERT_TRUE(reset->IsInteractable());
  reset->Click();
  run.world.RunFrame(0.02);
  vb::Button* no = run.ButtonNamed("No");
  ASSERT_NE(no, nullptr);
  ASSERT_TRUE(no->entity().activeInHierarchy()) << "the confirmation shows";
  no->Click();
  run.world.RunFrame(0.02);
  EXPECT_FALSE(no->entity().activeInHierarchy());
  EXPECT_TRUE(vb::Prefs::HasKey("car_idx")) << "nothing erased";
  EXPECT_TRUE(reset->entity().activeInHierarchy()) << "back on the settings";
}

} // namespace
