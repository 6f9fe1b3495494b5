#include "game/audio/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vb::test {
namespace {

AudioClipPtr Clip(const std::string& name, double seconds = 10.0) {
  const std::vector<float> samples(static_cast<size_t>(seconds * 1000), 0.1f);
  return AudioClip::FromSamples(name, samples, 1, 1000);
}

SoundManager::ClipList Clips(const std::string& prefix, int count) {
  SoundManager::ClipList clips;
  for (int i = 0; i < count; ++i) clips.push_back(Clip(prefix + std::to_string(i)));
  return clips;
}

bool Holds(const SoundManager::ClipList& list, const AudioClipPtr& clip) {
  return std::find(list.begin(), list.end(), clip) != list.end();
}

/// The sound manager as the game scene holds it, over a real preference file and the silent output.
class SoundManagerTest : public ::testing::Test {
protected:
  SoundManagerTest() {
    store.Open(PrefsFile());
    Prefs::Install(&store);
    Restart();
  }
  ~SoundManagerTest() override {
    world.reset();
    Prefs::Install(nullptr);
  }

  std::string PrefsFile() const { return folder.File("prefs.db"); }

  /// A new world, as a new start of the game (worlds nest, so the old one goes first).
  void Restart() {
    world.reset();
    world = std::make_unique<World>();
    world->AddSystem(*audio);
  }

  /// Builds the manager the way content does: fields first, then it wakes.
  SoundManager& MakeManager(bool withIcons = true) {
    BuildBatch batch;
    Entity& musicEntity = Entity::Create("Music");
    auto& music = musicEntity.AddComponent<AudioSource>();
    music.SetPlayOnAwake(false);
    auto& manager = Entity::Create("SoundManager").AddComponent<SoundManager>();
    manager._musicSource = &music;
    manager._feMusic = fe;
    manager._winMusic = win;
    manager._lossMusic = loss;
    manager._gameplayMusic = gameplay;
    manager._clicks = Clips("click", 3);
    manager._whooshes = Clips("whoosh", 2);
    if (withIcons) {
      manager._sfxOnIconObj = &Entity::Create("sfxOn");
      manager._sfxOffIconObj = &Entity::Create("sfxOff");
      manager._musicOnIconObj = &Entity::Create("musicOn");
      manager._musicOffIconObj = &Entity::Create("musicOff");
    }
    return manager;
  }

  /// What a fresh read of the preference file holds under a key.
  std::optional<int> Stored(std::string_view key) const {
    PreferenceStore reader;
    reader.Open(PrefsFile());
    if (!reader.HasKey(key)) return std::nullopt;
    return reader.GetInt(key);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->RunFrame(0.02);
  }

  static std::vector<AudioSource*> Players(const SoundManager& manager) { return manager.entity().GetComponents<AudioSource>(); }

  TempFolder folder;
  PreferenceStore store;
  std::unique_ptr<AudioSystem> audio = AudioSystem::Create(AudioMode::Silent);
  std::unique_ptr<World> world;
  const SoundManager::ClipList fe = Clips("fe", 3);
  const SoundManager::ClipList win = Clips("win", 2);
  const SoundManager::ClipList loss = Clips("loss", 2);
  const SoundManager::ClipList gameplay = Clips("gameplay", 2);
};

TEST_F(SoundManagerTest, SwitchesComeFromStorageAndAreStoredBackAtOnce) {
  struct Row {
    std::optional<int> sfx, music;
    bool sfxOn, musicOn;
  };
  const Row rows[] = {
      {std::nullopt, std::nullopt, true, true}, // fresh install
      {0, 1, false, true},
      {1, 0, true, false},
      {7, -3, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "row with sfxOn " << row.sfxOn << " musicOn " << row.musicOn);
    Restart();
    store.DeleteAll();
    if (row.sfx) store.SetInt(SoundManager::SFX, *row.sfx);
    if (row.music) store.SetInt(SoundManager::MUSIC, *row.music);
    ASSERT_TRUE(store.Save());

    SoundManager& manager = MakeManager();
    EXPECT_EQ(manager.sfxOn(), row.sfxOn);
    EXPECT_EQ(manager.musicOn(), row.musicOn);
    EXPECT_EQ(Stored(SoundManager::SFX), row.sfxOn ? 1 : 0);
    EXPECT_EQ(Stored(SoundManager::MUSIC), row.musicOn ? 1 : 0);
    EXPECT_EQ(manager._sfxOnIconObj->activeSelf(), row.sfxOn);
    EXPECT_EQ(manager._sfxOffIconObj->activeSelf(), !row.sfxOn);
    EXPECT_EQ(manager._musicOnIconObj->activeSelf(), row.musicOn);
    EXPECT_EQ(manager._musicOffIconObj->activeSelf(), !row.musicOn);
    EXPECT_EQ(manager._musicSource->volume(), row.musicOn ? 1.0f : 0.0f);
  }
}

TEST_F(SoundManagerTest, TogglesFlipIconsAndSurviveARestart) {
  for (bool withIcons : {true, false}) {
    SCOPED_TRACE(withIcons ? "with icons" : "without icons");
    Restart();
    store.DeleteAll();
    SoundManager& manager = MakeManager(withIcons);
    manager.ToggleSfxOn();
    manager.ToggleMusicOn();
    EXPECT_FALSE(manager.sfxOn());
    EXPECT_FALSE(manager.musicOn());
    EXPECT_EQ(Stored(SoundManager::SFX), 0);
    EXPECT_EQ(Stored(SoundManager::MUSIC), 0);
    if (withIcons) {
      EXPECT_FALSE(manager._sfxOnIconObj->activeSelf());
      EXPECT_TRUE(manager._sfxOffIconObj->activeSelf());
      EXPECT_FALSE(manager._musicOnIconObj->activeSelf());
      EXPECT_TRUE(manager._musicOffIconObj->activeSelf());
    }

    Restart(); // the next start reads what was stored
    SoundManager& restarted = MakeManager(withIcons);
    EXPECT_FALSE(restarted.sfxOn());
    EXPECT_FALSE(restarted.musicOn());
    restarted.ToggleMusicOn();
    EXPECT_TRUE(restarted.musicOn());
    EXPECT_EQ(Stored(SoundManager::MUSIC), 1);
  }
}

TEST_F(SoundManagerTest, EachMusicCallPlaysALoopingTrackOfItsOwnList) {
  SoundManager& manager = MakeManager();
  AudioSource& music = *manager._musicSource;
  struct Row {
    void (SoundManager::*play)();
    const SoundManager::ClipList* list;
  };
  const Row rows[] = {{&SoundManager::PlayFeMusic, &fe},
                      {&SoundManager::PlayGameplayMusic, &gameplay},
                      {&SoundManager::PlayWinMusic, &win},
                      {&SoundManager::PlayLossMusic, &loss}};
  for (const Row& row : rows) {
    (manager.*row.play)();
    EXPECT_TRUE(Holds(*row.list, music.clip()));
    EXPECT_TRUE(music.loop());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.0f);
    Frames(5);
  }
}

TEST_F(SoundManagerTest, TrackOfTheSameListKeepsPlayingAndAStoppedOneStaysStopped) {
  SoundManager& manager = MakeManager();
  AudioSource& music = *manager._musicSource;
  manager.PlayFeMusic();
  const AudioClipPtr first = music.clip();
  Frames(10);
  manager.PlayFeMusic();
  EXPECT_EQ(music.clip(), first);
  EXPECT_NEAR(music.time(), 0.2, 1e-5);

  manager.StopMusic();
  manager.PlayFeMusic();
  EXPECT_EQ(music.clip(), first);
  EXPECT_FALSE(music.isPlaying());

  manager.PlayGameplayMusic();
  EXPECT_TRUE(Holds(gameplay, music.clip()));
  Frames(10);
  manager.PlayGameplayMusic();
  EXPECT_NEAR(music.time(), 0.2, 1e-5);
}

TEST_F(SoundManagerTest, MusicSwitchedOffRunsSilentlyAndResumesWhereItIs) {
  SoundManager& manager = MakeManager();
  AudioSource& music = *manager._musicSource;
  manager.PlayFeMusic();
  const AudioClipPtr track = music.clip();
  Frames(10);
  manager.SetMusicOn(false);
  EXPECT_EQ(music.volume(), 0.0f);
  EXPECT_EQ(audio->output().Report(music.mainVoice()).settings.gain, 0.0f);
  Frames(15);
  EXPECT_TRUE(music.isPlaying());
  manager.SetMusicOn(true);
  EXPECT_EQ(music.clip(), track);
  EXPECT_EQ(music.volume(), 1.0f);
  EXPECT_NEAR(music.time(), 0.5, 1e-5);
}

TEST_F(SoundManagerTest, SeventhRestartableClipTakesTheFirstPlayerOfThePool) {
  SoundManager& manager = MakeManager();
  const std::vector<AudioSource*> pool = Players(manager);
  ASSERT_EQ(pool.size(), 6u);
  const SoundManager::ClipList clips = Clips("sfx", 7);
  for (size_t i = 0; i < clips.size(); ++i) manager.PlaySfxClip(clips[i], 0.5f, 1.0f + 0.1f * static_cast<float>(i));

  EXPECT_EQ(pool[0]->clip(), clips[6]);
  for (size_t i = 1; i < pool.size(); ++i) EXPECT_EQ(pool[i]->clip(), clips[i]);
  for (AudioSource* player : pool) {
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->volume(), 0.5f);
  }
  EXPECT_FLOAT_EQ(pool[0]->pitch(), 1.6f);
  EXPECT_EQ(Players(manager).size(), 6u); // restartable clips never add players
}

TEST_F(SoundManagerTest, GivenPlayerIsRestartedInPlaceOfThePool) {
  SoundManager& manager = MakeManager();
  auto& screech = Entity::Create("car").AddComponent<AudioSource>();
  const AudioClipPtr first = Clip("screech"), second = Clip("screech2");
  manager.PlaySfxClip(first, 0.1f, 1.4f, &screech);
  Frames(5);
  manager.PlaySfxClip(second, 0.1f, 0.6f, &screech);
  EXPECT_EQ(screech.clip(), second);
  EXPECT_EQ(screech.time(), 0.0f);
  EXPECT_FLOAT_EQ(screech.pitch(), 0.6f);
  for (AudioSource* player : Players(manager)) EXPECT_FALSE(player->isPlaying());
}

TEST_F(SoundManagerTest, OneShotsOverlapOnOneSharedPlayerMadeOnFirstUse) {
  SoundManager& manager = MakeManager();
  manager.PlayOneShot(nullptr, 1);
  manager.PlaySfxClip(nullptr, 1, 1);
  ASSERT_EQ(Players(manager).size(), 7u); // the shared player exists from the first call on
  AudioSource& shared = *Players(manager).back();
  EXPECT_EQ(shared.oneShotCount(), 0u);

  manager.PlayClick();
  manager.PlayWhoosh();
  manager.PlayRandomOneShot(Clips("crash", 2), 0.4f);
  EXPECT_EQ(shared.oneShotCount(), 3u);
  EXPECT_EQ(Players(manager).size(), 7u);

  auto& car = Entity::Create("car").AddComponent<AudioSource>();
  manager.PlayOneShot(Clip("bump"), 0.5f, &car);
  EXPECT_EQ(car.oneShotCount(), 1u);
  EXPECT_EQ(shared.oneShotCount(), 3u);
}

TEST_F(SoundManagerTest, EffectsOffBlocksNewEffectsOnlyAndMakesNoSharedPlayer) {
  SoundManager& manager = MakeManager();
  manager.PlaySfxClip(Clip("long"), 1, 1);
  AudioSource& playing = *Players(manager).front();
  manager.SetSfxOn(false);

  manager.PlayClick();
  manager.PlayOneShot(Clip("beep"), 1);
  manager.PlaySfxClip(Clip("horn"), 1, 1);
  manager.PlayRandomSfxClip(Clips("pop", 2), 1, 1);
  EXPECT_EQ(Players(manager).size(), 6u);
  EXPECT_TRUE(playing.isPlaying()); // what was playing finishes
  int busy = 0;
  for (AudioSource* player : Players(manager)) busy += player->isPlaying() ? 1 : 0;
  EXPECT_EQ(busy, 1);
}

TEST_F(SoundManagerTest, SoundPicksNeverMoveTheGamesRandomSequence) {
  SoundManager& manager = MakeManager();
  Random::InitState(77);
  const uint32_t next = Random::NextUInt();
  Random::InitState(77);
  manager.PlayClick();
  manager.PlayRandomSfxClip(Clips("pop", 3), 1, 1);
  manager.PlayGameplayMusic();
  EXPECT_NE(SoundManager::PickRandomClip(Clips("crash", 4)), nullptr);
  EXPECT_EQ(Random::NextUInt(), next);
}

TEST_F(SoundManagerTest, RandomPickIsUniformOverTheList) {
  Random::InitState(1234);
  const SoundManager::ClipList clips = Clips("c", 3);
  std::map<AudioClipPtr, int> counts;
  for (int i = 0; i < 3000; ++i) counts[SoundManager::PickRandomClip(clips)]++;
  ASSERT_EQ(counts.size(), 3u);
  for (const auto& [clip, count] : counts) {
    EXPECT_TRUE(Holds(clips, clip));
    EXPECT_NEAR(count, 1000, 100);
  }
  EXPECT_EQ(SoundManager::PickRandomClip({}), nullptr);
}

} // namespace
} // namespace vb::test
