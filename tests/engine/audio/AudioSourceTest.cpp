#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vb::test {
namespace {

constexpr double FRAME = 0.02;
constexpr int RATE = 8000;

/// A quiet sine tone of the given length.
AudioClipPtr Tone(double seconds, const char* name = "tone") {
  std::vector<float> samples(static_cast<size_t>(std::lround(seconds * RATE)));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(0.25f * static_cast<float>(i));
  return AudioClip::FromSamples(name, samples, 1, RATE);
}

/// Every rule runs on both outputs: the silent one and OpenAL (the null or loopback device here), whose
/// reports are read back from the device.
class AudioSourceRules : public ::testing::TestWithParam<AudioMode> {
protected:
  AudioSourceRules() { world.AddSystem(*audio); }
  void TearDown() override {
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1);
  }

  AudioSource& MakeSource(AudioClipPtr clip = nullptr) {
    auto& source = Entity::Create("speaker").AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    return source;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(FRAME);
  }
  AudioOutput::VoiceReport Report(AudioOutput::VoiceId voice) const { return audio->output().Report(voice); }

  std::unique_ptr<AudioSystem> audio = AudioSystem::Create(GetParam()); // outlives the world's teardown
  World world;
};

TEST_P(AudioSourceRules, OutputIsTheOneAsked) {
  EXPECT_EQ(audio->output().audible(), GetParam() == AudioMode::Device);
  EXPECT_EQ(audio->output().description().starts_with("OpenAL"), GetParam() == AudioMode::Device);
  EXPECT_EQ(&AudioOutput::Current(), &audio->output());
}

TEST_P(AudioSourceRules, ClipEndsAfterItsLengthDividedByThePitch) {
  struct Row {
    float pitch;
    int framesToEnd;
  };
  for (Row row : {Row{1.0f, 50}, Row{2.0f, 25}, Row{0.5f, 100}, Row{1.25f, 40}}) {
    SCOPED_TRACE(row.pitch);
    AudioSource& source = MakeSource(Tone(1.0));
    source.SetPitch(row.pitch);
    source.Play();
    const AudioOutput::VoiceId voice = source.mainVoice();
    EXPECT_FLOAT_EQ(Report(voice).settings.pitch, row.pitch);
    Frames(row.framesToEnd - 1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(Report(voice).heard);
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(Report(voice).heard);
    EXPECT_EQ(source.time(), 0.0f);
  }
}

TEST_P(AudioSourceRules, LoopingClipWrapsAndNeverEnds) {
  AudioSource& source = MakeSource(Tone(1.0));
  source.SetLoop(true);
  source.Play();
  Frames(160);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.2, 1e-4);
  EXPECT_TRUE(Report(source.mainVoice()).settings.loop);
  source.SetLoop(false); // the lap in progress is the last
  Frames(39);
  EXPECT_TRUE(source.isPlaying());
  Frames(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceRules, PlayRestartsAndStopRewinds) {
  AudioSource& source = MakeSource(Tone(2.0));
  source.Play();
  Frames(10);
  const AudioOutput::VoiceId first = source.mainVoice();
  EXPECT_NEAR(source.time(), 0.2, 1e-5);
  source.Play();
  EXPECT_EQ(source.time(), 0.0f);
  EXPECT_NE(source.mainVoice(), first);
  EXPECT_FALSE(Report(first).heard);
  EXPECT_EQ(audio->output().heardVoices(), 1u);
  Frames(5);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
  EXPECT_EQ(audio->output().heardVoices(), 0u);
}

TEST_P(AudioSourceRules, SettingTimeRewindsAndSeeks) {
  AudioSource& source = MakeSource(Tone(2.0));
  source.Play();
  Frames(30);
  EXPECT_NEAR(source.time(), 0.6, 1e-5);
  source.SetTime(0);
  EXPECT_EQ(source.time(), 0.0f);
  Frames(99);
  EXPECT_TRUE(source.isPlaying()); // a full length again from the rewind
  source.SetTime(5);
  EXPECT_FLOAT_EQ(source.time(), 2.0f);
  Frames(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceRules, OneShotsOverlapAtTheirOwnVolumeAndOutliveStop) {
  AudioSource& source = MakeSource(Tone(4.0, "music"));
  source.SetVolume(0.8f);
  source.Play();
  source.PlayOneShot(Tone(0.5, "beep"), 0.5f);
  source.PlayOneShot(Tone(1.0, "horn"));
  source.PlayOneShot(nullptr);
  ASSERT_EQ(source.oneShotCount(), 2u);
  const std::vector<AudioOutput::VoiceId> shots = source.oneShotVoices();
  EXPECT_EQ(audio->output().heardVoices(), 3u);
  EXPECT_FLOAT_EQ(Report(source.mainVoice()).settings.gain, 0.8f);
  EXPECT_FLOAT_EQ(Report(shots[0]).settings.gain, 0.4f);
  EXPECT_FLOAT_EQ(Report(shots[1]).settings.gain, 0.8f);
  EXPECT_FALSE(Report(shots[0]).settings.loop);

  source.Stop();
  EXPECT_EQ(source.oneShotCount(), 2u);
  source.Play();
  EXPECT_EQ(source.oneShotCount(), 2u);
  Frames(25);
  EXPECT_EQ(source.oneShotVoices(), std::vector<AudioOutput::VoiceId>{shots[1]});
  EXPECT_FALSE(Report(shots[0]).heard);
  Frames(25);
  EXPECT_EQ(source.oneShotCount(), 0u);
  EXPECT_TRUE(source.isPlaying());
}

TEST_P(AudioSourceRules, VolumePitchAndMuteReachEveryVoice) {
  AudioSource& source = MakeSource(Tone(2.0));
  source.Play();
  source.PlayOneShot(Tone(2.0), 0.5f);
  const AudioOutput::VoiceId main = source.mainVoice();
  const AudioOutput::VoiceId shot = source.oneShotVoices().front();
  struct Row {
    float volume;
    float pitch;
    bool mute;
    float mainGain;
    float shotGain;
    float heardPitch;
  };
  const Row rows[] = {
      {0.3f, 1.5f, false, 0.3f, 0.15f, 1.5f},
      {0.3f, 1.5f, true, 0.0f, 0.0f, 1.5f},
      {2.0f, 10.0f, false, 1.0f, 0.5f, AudioSource::MAX_PITCH},
      {-1.0f, 0.0f, false, 0.0f, 0.0f, AudioSource::MIN_PITCH},
  };
  for (const Row& row : rows) {
    source.SetVolume(row.volume);
    source.SetPitch(row.pitch);
    source.SetMute(row.mute);
    EXPECT_FLOAT_EQ(Report(main).settings.gain, row.mainGain);
    EXPECT_FLOAT_EQ(Report(shot).settings.gain, row.shotGain);
    EXPECT_FLOAT_EQ(Report(main).settings.pitch, row.heardPitch);
    EXPECT_FLOAT_EQ(Report(shot).settings.pitch, row.heardPitch);
  }
}

TEST_P(AudioSourceRules, PauseHoldsTheMainClipWhereItIs) {
  AudioSource& source = MakeSource(Tone(10.0));
  source.Play();
  Frames(10);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(Report(source.mainVoice()).paused);
  Frames(100);
  EXPECT_NEAR(source.time(), 0.2, 1e-5);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FALSE(Report(source.mainVoice()).paused);
  Frames(10);
  EXPECT_NEAR(source.time(), 0.4, 1e-5);
}

TEST_P(AudioSourceRules, ListenerGatesTheOutputAndItsPauseHoldsEveryClock) {
  AudioSource& source = MakeSource(Tone(10.0));
  source.Play();
  source.PlayOneShot(Tone(10.0));
  Frames(1);
  EXPECT_EQ(audio->output().listenerGain(), 0.0f); // nobody listens yet

  Entity& ears = Entity::Create("ears");
  auto& listener = ears.AddComponent<AudioListener>();
  AudioListener::SetVolume(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(audio->output().listenerGain(), 0.5f);
  listener.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(audio->output().listenerGain(), 0.0f);
  EXPECT_TRUE(source.isPlaying()); // sources run on unheard
  listener.SetEnabled(true);

  AudioListener::SetPause(true);
  Frames(1);
  const float heldAt = source.time();
  Frames(50);
  EXPECT_EQ(source.time(), heldAt);
  EXPECT_TRUE(Report(source.mainVoice()).paused);
  EXPECT_TRUE(Report(source.oneShotVoices().front()).paused);
  AudioListener::SetPause(false);
  Frames(1);
  EXPECT_FALSE(Report(source.mainVoice()).paused);
  EXPECT_NEAR(source.time(), heldAt + 0.02, 1e-5);
  EXPECT_FLOAT_EQ(audio->output().listenerGain(), 0.5f);
}

TEST_P(AudioSourceRules, ListenersAreCountedOnceEachAndASecondOneWarns) {
  auto& first = Entity::Create("ears").AddComponent<AudioListener>();
  LogCapture log;
  Entity& copy = Entity::CopyTree(first.entity(), nullptr); // a copy counts for itself
  EXPECT_EQ(AudioListener::enabledCount(), 2);
  EXPECT_TRUE(log.Contains("More than one audio listener is enabled"));
  first.SetEnabled(false);
  first.SetEnabled(false);
  EXPECT_EQ(AudioListener::enabledCount(), 1);
  copy.SetActive(false);
  EXPECT_EQ(AudioListener::enabledCount(), 0);
  copy.SetActive(true);
  Destroy(copy);
  Frames(2);
  EXPECT_EQ(AudioListener::enabledCount(), 0);
  EXPECT_EQ(audio->output().listenerGain(), 0.0f);
}

TEST_P(AudioSourceRules, DisabledSourceEndsItsVoicesAndPlaysNothing) {
  AudioSource& source = MakeSource(Tone(10.0));
  source.Play();
  source.PlayOneShot(Tone(10.0));
  source.entity().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.oneShotCount(), 0u);
  EXPECT_EQ(audio->output().heardVoices(), 0u);
  LogCapture log;
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log.Contains("disabled audio source of 'speaker'"));
}

TEST_P(AudioSourceRules, PlayOnAwakeStartsTheClipWhenEnabled) {
  AudioSource* eager = nullptr;
  AudioSource* quiet = nullptr;
  {
    BuildBatch batch; // content sets the fields before the source wakes
    eager = &MakeSource(Tone(1.0));
    quiet = &MakeSource(Tone(1.0));
    quiet->SetPlayOnAwake(false);
  }
  EXPECT_TRUE(eager->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  Frames(50);
  EXPECT_FALSE(eager->isPlaying());
  eager->entity().SetActive(false);
  eager->entity().SetActive(true);
  EXPECT_TRUE(eager->isPlaying());
}

TEST_P(AudioSourceRules, CopiedSourceKeepsSettingsAndNoVoices) {
  AudioSource& source = MakeSource(Tone(1.0));
  source.SetVolume(0.25f);
  source.SetLoop(true);
  source.SetPlayOnAwake(false);
  source.Play();
  Entity& copy = Entity::CopyTree(source.entity(), nullptr);
  auto* copied = copy.GetComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->clip(), source.clip());
  EXPECT_EQ(copied->volume(), 0.25f);
  EXPECT_TRUE(copied->loop());
  EXPECT_FALSE(copied->isPlaying());
  EXPECT_EQ(audio->output().heardVoices(), 1u);
}

std::string OutputName(const ::testing::TestParamInfo<AudioMode>& row) {
  return row.param == AudioMode::Silent ? "Silent" : "OpenAL";
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioSourceRules, ::testing::Values(AudioMode::Silent, AudioMode::Device), OutputName);

} // namespace
} // namespace vb::test
