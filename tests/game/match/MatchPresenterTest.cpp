/*
 * Checks that match events turn into sound and score pop-ups through the MatchPresenter and not
 * without it. The fixture wires a director, its clips and a sound manager into a world with a
 * silent audio system. A test raises an event on the director, runs one frame and then inspects
 * the audio sources or score boxes. Preferences go to a temporary store for the length of a test.
 */
#include "game/match/MatchPresenter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/ScoreBox.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Tovi::eMatchEvent;

// Kept short so that a few frames are enough to finish a clip between two rows.
vb::AudioClipPtr Clip(const std::string& name) {
  const std::vector<float> samples(100, 0.1f); // 0.1 s
  return vb::AudioClip::FromSamples(name, samples, 1, 1000);
}

/// A director with its three clips, a sound manager whose gameplay music plays, and (when asked) the presenter.
class MatchPresenterTest : public ::testing::Test {
protected:
  MatchPresenterTest() {
    store.Open(folder.File("prefs.db"));
    // The store is installed before the world and its components are built, and the former one is
    // kept so the destructor can put it back.
    previous = vb::Prefs::Install(&store);
    world = std::make_unique<vb::World>();
    world->AddSystem(*audio);
    vb::BuildBatch batch;
    music = &vb::Entity::Create("Music").AddComponent<vb::AudioSource>();
    // The source must not start by itself, so that music heard later can be put down to an event.
    music->SetPlayOnAwake(false);
    sound = &vb::Entity::Create("Sound").AddComponent<SoundManager>();
    sound->_musicSource = music;
    sound->_gameplayMusic = {Clip("match music")};
    sound->_sfxCrash = {Clip("crash")};
    director = &vb::Entity::Create("Gameplay").AddComponent<Tovi::Gameplay_Driving>();
    director->_timerSfx = Clip("beep");
    director->_goalHornSfx = Clip("horn");
    director->_cpuGoalSfx = Clip("boo");
  }
  ~MatchPresenterTest() override {
    // The world goes first, while this test's store is still installed; only then does the former
    // store return.
    world.reset();
    vb::Prefs::Install(previous);
  }

  /// Shared one-shots playing, and the pool player (if any) restarted with the beep at the call pitch.
  struct Heard {
    size_t oneShots = 0;
    bool highBeep = false;
  };
  // One-shots are summed over every audio source on the sound manager's entity. The high beep is
  // no one-shot: it is a source playing the timer clip as its own clip at pitch 1.5, and one such
  // source is enough.
  Heard Listen() const {
    Heard heard;
    for (vb::AudioSource* player : sound->entity().GetComponents<vb::AudioSource>()) {
      heard.oneShots += player->oneShotCount();
      heard.highBeep |= player->isPlaying() && player->clip() == director->_timerSfx && player->pitch() == 1.5f;
    }
    return heard;
  }

  vb::test::TempFolder folder;
  vb::PreferenceStore store;
  vb::PreferenceStore* previous = nullptr;
  // Declared before the world, which holds it as a system, so it is destroyed after the world.
  std::unique_ptr<vb::AudioSystem> audio = vb::AudioSystem::Create(vb::AudioMode::Silent);
  std::unique_ptr<vb::World> world;
  vb::AudioSource* music = nullptr;
  SoundManager* sound = nullptr;
  Tovi::Gameplay_Driving* director = nullptr;
};

TEST_F(MatchPresenterTest, EachEventIsHeardOnceTheFrameItIsRaisedAndOnlyWithAPresenter) {
  struct Row {
    Tovi::MatchEvent event;
    size_t oneShots;
    bool highBeep, musicPlays;
  };
  // The music column carries over from row to row: the first row starts it, the following ones
  // must leave it playing and the last one stops it.
  const Row rows[] = {
      {{.type = eMatchEvent::KickOff, .value = 0}, 0, false, true}, // the match's music starts with play
      {{.type = eMatchEvent::Countdown, .value = 2}, 1, false, true},
      {{.type = eMatchEvent::Countdown, .value = 0}, 0, true, true}, // "GO" beeps higher
      {{.type = eMatchEvent::ClockMark, .value = 4}, 1, false, true},
      {{.type = eMatchEvent::Goal, .userTeam = true, .value = 1}, 1, false, true},
      {{.type = eMatchEvent::Goal, .userTeam = false, .value = 1}, 1, false, true},
      {{.type = eMatchEvent::Touch}, 0, false, true},
      {{.type = eMatchEvent::Crash}, 1, false, true},
      {{.type = eMatchEvent::Overtime}, 0, true, true},
      {{.type = eMatchEvent::Result, .userTeam = true}, 1, false, false}, // the music stops at the result
  };
  // The pass without a presenter comes first because the component, once added, stays for the rest
  // of the test. Its silence shows that the director makes none of these sounds on its own.
  for (bool presented : {false, true}) {
    if (presented) director->entity().AddComponent<Tovi::MatchPresenter>();
    music->Stop();
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << "event " << static_cast<int>(row.event.type) << (presented ? " presented" : ""));
      // Three frames of 0.1 s outlast the 0.1 s clips, so Listen counts sounds of the current row
      // alone.
      for (int i = 0; i < 3; ++i) world->RunFrame(0.1); // the one-shots and beeps of the previous row are over
      director->events()->Raise(row.event);
      // A single frame has to be enough for the presenter to pick up the event just raised.
      world->RunFrame(0.02);
      const Heard heard = Listen();
      EXPECT_EQ(heard.oneShots, presented ? row.oneShots : 0u);
      EXPECT_EQ(heard.highBeep, presented && row.highBeep);
      EXPECT_EQ(music->isPlaying(), presented && row.musicPlays);
    }
  }
}

TEST_F(MatchPresenterTest, AGoalPopsUpTheScoringTeamsBoxWithItsCount) {
  director->entity().AddComponent<Tovi::MatchPresenter>();
  ScoreBox* boxes[2] = {};
  // A reference to the pointer, so each new box is stored back into the array.
  for (ScoreBox*& box : boxes) {
    vb::Entity& root = vb::Entity::Create("Score Box");
    box = &root.AddComponent<ScoreBox>();
    for (int i = 0; i < 3; ++i) box->_scoreIndicators.emplace_back(vb::Entity::Create("Marker", &root.transform()));
    // Hidden at first, so a box found active later was popped up by the goal.
    root.SetActive(false);
  }
  director->_userScoreBox = boxes[0];
  director->_cpuScoreBox = boxes[1];
  // No goal is scored on the director here, so the two markers can come only from the event's
  // value, and the CPU side from userTeam being false.
  director->events()->Raise({.type = eMatchEvent::Goal, .userTeam = false, .value = 2});
  world->RunFrame(0.02);
  EXPECT_FALSE(boxes[0]->entity().activeSelf());
  ASSERT_TRUE(boxes[1]->entity().activeSelf());
  // Markers count from 0: with two goals, index 1 is the last one shown and index 2 stays hidden.
  EXPECT_TRUE(boxes[1]->_scoreIndicators[1]->activeSelf());
  EXPECT_FALSE(boxes[1]->_scoreIndicators[2]->activeSelf()) << "two markers for two goals";
}

} // namespace
