#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <vector>

namespace vb::test {
namespace {

AudioClipPtr Silence(double seconds) {
  const std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.0f);
  return AudioClip::FromSamples("hush", samples, 1, 8000);
}

TEST(AudioSystem, FactoryLogsTheOutputItOpened) {
  struct Row {
    AudioMode mode;
    const char* line;
  };
  for (Row row : {Row{AudioMode::Device, "Audio output: OpenAL"}, Row{AudioMode::Silent, "Audio output: silent"}}) {
    LogCapture log;
    auto audio = AudioSystem::Create(row.mode);
    EXPECT_TRUE(log.Contains(row.line));
  }
}

TEST(AudioSystem, OutputIsInstalledForItsLifetime) {
  AudioOutput& before = AudioOutput::Current();
  {
    auto audio = AudioSystem::Create(AudioMode::Device);
    EXPECT_EQ(&AudioOutput::Current(), &audio->output());
  }
  EXPECT_EQ(&AudioOutput::Current(), &before);
}

TEST(AudioSystem, HundredsOfOneShotsShareABoundedPoolOfDeviceSources) {
  auto audio = AudioSystem::Create(AudioMode::Device);
  World world;
  world.AddSystem(*audio);
  auto& source = Entity::Create("crowd").AddComponent<AudioSource>();
  const AudioClipPtr clip = Silence(5.0);
  alGetError();
  for (int i = 0; i < 300; ++i) source.PlayOneShot(clip);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  EXPECT_EQ(source.oneShotCount(), 300u); // every one keeps its clock
  EXPECT_EQ(audio->output().heardVoices(), OpenAlOutput::MAX_SOURCES);
  const std::vector<AudioOutput::VoiceId> voices = source.oneShotVoices();
  EXPECT_FALSE(audio->output().Report(voices.front()).heard); // the oldest gave up their channels
  EXPECT_TRUE(audio->output().Report(voices.back()).heard);

  // A looping clip started now takes a channel from the oldest one-shot still heard, not from a loop.
  auto& music = Entity::Create("music").AddComponent<AudioSource>();
  music.SetClip(clip);
  music.SetLoop(true);
  music.Play();
  auto& engine = Entity::Create("engine").AddComponent<AudioSource>();
  engine.SetClip(clip);
  engine.SetLoop(true);
  engine.Play();
  EXPECT_TRUE(audio->output().Report(music.mainVoice()).heard);
  EXPECT_TRUE(audio->output().Report(engine.mainVoice()).heard);
  EXPECT_EQ(audio->output().heardVoices(), OpenAlOutput::MAX_SOURCES);

  for (int i = 0; i < 251; ++i) world.RunFrame(0.02);
  EXPECT_EQ(source.oneShotCount(), 0u);
  EXPECT_EQ(audio->output().heardVoices(), 2u);
  source.PlayOneShot(clip);
  EXPECT_TRUE(audio->output().Report(source.oneShotVoices().front()).heard);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST(AudioSystem, VoicesOfAnOutputThatIsGoneAreIgnored) {
  World world;
  auto& source = Entity::Create("speaker").AddComponent<AudioSource>();
  source.SetClip(Silence(1.0));
  {
    auto first = AudioSystem::Create(AudioMode::Device);
    source.Play();
  }
  auto second = AudioSystem::Create(AudioMode::Device);
  world.AddSystem(*second);
  source.SetVolume(0.5f);
  source.Stop();
  source.Play();
  EXPECT_TRUE(second->output().Report(source.mainVoice()).heard);
  EXPECT_EQ(second->output().heardVoices(), 1u);
}

} // namespace
} // namespace vb::test
