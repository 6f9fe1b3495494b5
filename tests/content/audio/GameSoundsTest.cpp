#include "content/audio/GameSounds.h"
#include "content/audio/Dsp.h"
#include "content/audio/MusicTracks.h"

#include "engine/core/Log.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

namespace vb::test {
namespace {

/// The set is made once for all cases; making it is the slow part.
const GameSounds& Sounds() {
  static const GameSounds sounds = GameSounds::Make();
  return sounds;
}

std::vector<float> Channel(const AudioClip& clip, int channel) {
  std::vector<float> out;
  for (size_t i = static_cast<size_t>(channel); i < clip.samples().size(); i += static_cast<size_t>(clip.channels()))
    out.push_back(clip.samples()[i] / 32768.0f);
  return out;
}

float PeakDb(const AudioClip& clip) {
  float peak = 0;
  for (int c = 0; c < clip.channels(); ++c) peak = std::max(peak, Dsp::Peak(Channel(clip, c)));
  return Dsp::GainToDb(peak);
}

/// The clips that play looped: every music track, the engine and the burst roar.
std::vector<AudioClipPtr> Loops() {
  const GameSounds& s = Sounds();
  std::vector<AudioClipPtr> loops;
  for (const auto* list : {&s.feMusic, &s.gameplayMusic, &s.winMusic, &s.lossMusic})
    loops.insert(loops.end(), list->begin(), list->end());
  loops.push_back(s.engineLoop);
  loops.push_back(s.burstRoar);
  return loops;
}

TEST(GameSounds, EveryListAndSetIsFilledWithDistinctNamedClips) {
  const GameSounds& s = Sounds();
  for (const auto* list : {&s.feMusic, &s.gameplayMusic, &s.winMusic, &s.lossMusic}) EXPECT_GE(list->size(), 2u);
  for (const auto* set : {&s.crash, &s.tireScreech, &s.clicks, &s.whooshes}) EXPECT_GE(set->size(), 3u);
  const std::vector<AudioClipPtr> all = s.All();
  const std::vector<std::string> names = GameSounds::Names();
  ASSERT_EQ(all.size(), names.size());
  std::set<std::string> distinct;
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_TRUE(all[i]) << names[i];
    EXPECT_EQ(all[i]->name(), names[i]);
    EXPECT_EQ(all[i]->frequency(), Dsp::RATE);
    EXPECT_GT(all[i]->length(), 0.05);
    distinct.insert(names[i]);
  }
  EXPECT_EQ(distinct.size(), names.size());
}

TEST(GameSounds, LevelsLeaveHeadroomAndTheMusicSitsBelowTheEffects) {
  for (const AudioClipPtr& clip : Sounds().All()) {
    SCOPED_TRACE(clip->name());
    const bool music = clip->channels() == 2;
    EXPECT_NEAR(PeakDb(*clip), music ? GameSounds::MUSIC_PEAK_DB : -3.0f, 0.2f);
    for (int c = 0; c < clip->channels(); ++c) {
      const std::vector<float> samples = Channel(*clip, c);
      double mean = 0;
      for (float x : samples) mean += x;
      mean /= static_cast<double>(samples.size());
      EXPECT_LT(std::fabs(mean), 0.003) << "offset from zero on channel " << c;
      if (music) {
        EXPECT_LT(Dsp::GainToDb(Dsp::Rms(samples)), -14.0f);
      }
    }
  }
}

TEST(GameSounds, OneShotsFadeInAndOut) {
  const std::vector<AudioClipPtr> loops = Loops();
  for (const AudioClipPtr& clip : Sounds().All()) {
    if (std::find(loops.begin(), loops.end(), clip) != loops.end()) continue;
    SCOPED_TRACE(clip->name());
    const std::vector<float> samples = Channel(*clip, 0);
    EXPECT_LT(std::fabs(samples.front()), 0.001f);
    EXPECT_LT(std::fabs(samples.back()), 0.001f);
  }
}

TEST(GameSounds, LoopsEndOnABarLineAndRunOnIntoTheirStartWithoutAJump) {
  const std::vector<AudioClipPtr> loops = Loops();
  for (const AudioClipPtr& clip : loops) {
    SCOPED_TRACE(clip->name());
    for (int c = 0; c < clip->channels(); ++c) {
      const std::vector<float> x = Channel(*clip, c);
      const size_t n = x.size();
      // The bend at the seam (from the last two samples into the first) is as gentle as the clip's usual ones.
      std::vector<float> bends;
      for (size_t i = 1; i + 1 < n; ++i) bends.push_back(std::fabs(x[i + 1] - 2 * x[i] + x[i - 1]));
      std::nth_element(bends.begin(), bends.begin() + static_cast<long>(bends.size() * 99 / 100), bends.end());
      const float usual = bends[bends.size() * 99 / 100];
      EXPECT_LE(std::fabs(x[0] - 2 * x[n - 1] + x[n - 2]), usual);
      EXPECT_LE(std::fabs(x[1] - 2 * x[0] + x[n - 1]), usual);
    }
  }
  for (const auto& recipes : {MusicTracks::FrontEnd(), MusicTracks::Gameplay(), MusicTracks::Win(), MusicTracks::Loss()})
    for (const TrackRecipe& recipe : recipes) {
      const auto found =
          std::find_if(loops.begin(), loops.end(), [&](const AudioClipPtr& c) { return c->name() == recipe.name; });
      ASSERT_NE(found, loops.end()) << recipe.name;
      const double barSeconds = 4 * 60.0 / recipe.bpm;
      EXPECT_EQ((*found)->frameCount(), Dsp::Samples(static_cast<double>(recipe.chords.size()) * barSeconds)) << recipe.name;
    }
}

TEST(GameSounds, RenderedFilesLoadAsTheSameClipsAndAMissingOneIsMadeAgain) {
  TempFolder folder;
  const std::vector<AudioClipPtr> made = Sounds().All();
  for (const AudioClipPtr& clip : made) ASSERT_TRUE(clip->SaveWav(folder.File(clip->name() + ".wav")));
  std::filesystem::remove(folder.File("whoosh_2.wav"));

  LogCapture log;
  const std::vector<AudioClipPtr> loaded = GameSounds::Load(folder.path()).All();
  EXPECT_TRUE(log.Contains("1 of " + std::to_string(made.size()) + " sounds are not rendered in"));
  ASSERT_EQ(loaded.size(), made.size());
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(made[i]->name());
    EXPECT_EQ(loaded[i]->name(), made[i]->name());
    EXPECT_EQ(loaded[i]->channels(), made[i]->channels());
    EXPECT_EQ(loaded[i]->samples(), made[i]->samples()); // the remade one comes out the same as well
  }
}

} // namespace
} // namespace vb::test
