/*
 * Drives whole matches through a scripted goal and checks how the instant replay starts, what it
 * covers, what it holds still and how it hands play back. ReplayMatch brings a seeded, presented
 * match to its kick-off, and the tests then score through GoalAt and step the world until the
 * replay reports busy, playing or over. Two of its states are kept apart: busy begins with the
 * hold after the goal, playing begins later, once the goal banner has run out. Replays are
 * switched on or off after the menu is reached and before kick-off.
 */
#include "tests/app/MatchWorld.h"

#include "engine/physics/RigidBody.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/InstantReplay.h"
#include "game/match/Pitch.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Tovi::InstantReplay;
using vb::test::MatchWorld;

constexpr float SHOT_SPEED = 20;

/// A seeded match with a view and replays on, kicked off; the replay beside its director.
struct ReplayMatch {
  // Owns the world that `d` and `replay` point into, so both pointers are good for as long as this
  // struct lives.
  MatchWorld run;
  Tovi::Gameplay_Driving* d = nullptr;
  InstantReplay* replay = nullptr;
  // Game time in seconds, on the same clock as the replay's start and end times, so the two can be
  // compared directly.
  double kickOffAt = 0;

  // A constructor cannot return a failure, so a step that fails leaves `d` null and ready()
  // reports it. Tests have to check ready() before they touch either pointer.
  explicit ReplayMatch(uint32_t seed, bool replays = true) : run(seed, MatchWorld::Presented{}) {
    if (!run.RunUntilMenu()) return;
    InstantReplay::StoreOn(replays);
    if (!run.PlayUntilKickOff()) return;
    kickOffAt = vb::Time::timeAsDouble();
    d = run.director();
    replay = d->replay();
  }
  bool ready() const { return d && replay; }
  /// Plays on until `secondsIn` after the kick-off, then scores; true once the goal counted.
  bool GoalAt(double secondsIn) {
    // Time already played since the kick-off is taken off, and 0.15 s is kept back for the shot to
    // reach the net. Called right at the kick-off with 2, it runs 1.85 s and then shoots.
    run.RunFor(secondsIn - 0.15 - (vb::Time::timeAsDouble() - kickOffAt));
    return run.ShootIn(true, SHOT_SPEED);
  }
};

TEST(InstantReplay, AGoalTwoSecondsInReplaysThePlayFromTheKickOffToTheNet) {
  ReplayMatch m(21);
  ASSERT_TRUE(m.ready());
  // A goal this early makes the kick-off the start of the replay, which the check on replayStart()
  // relies on.
  ASSERT_TRUE(m.GoalAt(2));
  const double goalAt = vb::Time::timeAsDouble();
  ASSERT_TRUE(m.run.RunUntil([&] { return m.replay->isBusy(); }, 1)) << "the replay follows the goal's pause";
  EXPECT_NEAR(vb::Time::timeAsDouble() - goalAt, 0.65, 0.05);
  EXPECT_NEAR(m.replay->replayStart(), m.kickOffAt, MatchWorld::FRAME * 1.5) << "not from before the faceoff";
  EXPECT_NEAR(m.replay->replayEnd(), goalAt + 0.65, MatchWorld::FRAME * 2) << "on to the end of the goal's pause";
  // The buffer is sampled by game time, so the replay's own start and end times serve as arguments
  // unchanged.
  const Tovi::ReplayFrame first = m.replay->buffer()->Sample(m.replay->replayStart());
  EXPECT_LT(vb::Vec3::Distance(first.ball.position, Tovi::Pitch::CENTRE_SPOT), 1.0f) << "it opens on the kick-off";
  EXPECT_EQ(first.carCount, m.d->_cars.size());
  const Tovi::ReplayFrame last = m.replay->buffer()->Sample(m.replay->replayEnd());
  // ShootIn(true, ...) aims at the goal on the positive z side, so a ball over the line has a z
  // above HALF_LENGTH.
  EXPECT_GT(last.ball.position.z, Tovi::Pitch::HALF_LENGTH) << "and closes with the ball over the line";
}

TEST(InstantReplay, TheMatchStandsStillAtItsFaceoffWhileItPlaysAndGoesOnAtItsEnd) {
  ReplayMatch m(22);
  ASSERT_TRUE(m.ready());
  ASSERT_TRUE(m.GoalAt(3));
  ASSERT_TRUE(m.run.RunUntil([&] { return m.replay->isBusy(); }, 1));
  // The ball has two poses during a replay: position() is where the physics holds it,
  // drawnPosition() is where it is shown. The replay moves the second and must leave the first on
  // the centre spot.
  const vb::Transform& ball = m.d->_ball->transform();
  EXPECT_LT(vb::Vec3::Distance(ball.position(), Tovi::Pitch::CENTRE_SPOT), 0.01f) << "the faceoff is set";
  EXPECT_GT(vb::Vec3::Distance(ball.drawnPosition(), ball.position()), 20.0f) << "and unseen: the ball is drawn in the net";
  // The clock and one car's place are noted during the hold, before playback, so the loop below
  // can show that neither changes on any frame of it.
  const float clock = m.d->_remainingTime;
  const vb::Vec3 carAt = m.d->_cars[2]->transform().position();
  ASSERT_TRUE(m.run.RunUntil([&] { return m.replay->isPlaying(); }, 3)) << "after the banner";
  vb::World::Current().RunFrame(MatchWorld::FRAME);
  EXPECT_EQ(vb::Time::timeScale(), 0.0f);
  EXPECT_TRUE(m.replay->_mark->activeSelf()) << "REPLAY on screen";
  EXPECT_EQ(m.d->_mainCamBrain->activeVirtualCamera(), m.replay->_broadcastCamera.get());
  bool ballCameraSeen = false;
  // The bound of 1200 frames keeps a replay that does not end from hanging the test; isBusy() is
  // then still true and the check after the loop fails.
  for (int frame = 0; frame < 1200 && m.replay->isBusy(); ++frame) {
    ASSERT_EQ(m.d->_remainingTime, clock) << "the clock stands";
    ASSERT_EQ(ball.position(), Tovi::Pitch::CENTRE_SPOT) << "the physics stands";
    ASSERT_EQ(m.d->_cars[2]->transform().position(), carAt);
    vb::World::Current().RunFrame(MatchWorld::FRAME);
    // Latched, because the ball camera is live for just part of the replay and another camera has
    // taken over by the time the loop ends.
    ballCameraSeen = ballCameraSeen || m.d->_mainCamBrain->activeVirtualCamera() == m.replay->_ballCamera.get();
  }
  EXPECT_FALSE(m.replay->isBusy()) << "it ends by itself";
  EXPECT_TRUE(ballCameraSeen) << "the finish from behind the ball";
  EXPECT_EQ(vb::Time::timeScale(), 1.0f);
  EXPECT_FALSE(ball.hasDrawnPose());
  EXPECT_FALSE(m.replay->_mark->activeSelf());
  EXPECT_EQ(m.d->_mainCamBrain->activeVirtualCamera(), m.d->_faceoffCamera.get()) << "the kick-off seen";
  // With the time scale back at 1 this is half a second of real play, enough for the ball to leave
  // its spot and the clock to fall.
  m.run.RunFor(0.5);
  EXPECT_GT(vb::Vec3::Distance(ball.position(), Tovi::Pitch::CENTRE_SPOT), 0.01f) << "the kick-off played";
  EXPECT_LT(m.d->_remainingTime, clock) << "the clock runs again";
}

TEST(InstantReplay, ASkipEndsItAtOnceAndTheFaceoffFollows) {
  ReplayMatch m(23);
  ASSERT_TRUE(m.ready());
  ASSERT_TRUE(m.GoalAt(2.5));
  ASSERT_TRUE(m.run.RunUntil([&] { return m.replay->isPlaying(); }, 4));
  m.run.RunFor(0.5); // no game time passes: a few frames
  // Taken while the clock stands, so the single frame run after the skip is enough to bring it
  // below this value.
  const float clock = m.d->_remainingTime;
  // Skip() ends the replay and restores the time scale within the call, but the director goes on
  // reporting a replay until the next frame. That delay keeps the key press that skipped from also
  // being read as a pause.
  m.replay->Skip();
  EXPECT_FALSE(m.replay->isBusy());
  EXPECT_EQ(vb::Time::timeScale(), 1.0f);
  EXPECT_TRUE(m.d->isShowingReplay()) << "the skip's own press pauses nothing";
  vb::World::Current().RunFrame(MatchWorld::FRAME);
  EXPECT_FALSE(m.d->isShowingReplay());
  EXPECT_LT(m.d->_remainingTime, clock) << "play goes on from the faceoff";
}

/// The world as play resumes after a scripted goal's faceoff (once its replay, if any, is over): where the ball
/// and every car stand and move, the clock, and the next number the game's random sequence gives.
std::vector<float> StateAtTheKickOff(bool replays) {
  // The seed is the same for both settings, so a difference between the two results can come only
  // from the replay.
  ReplayMatch m(24, replays);
  if (!m.ready() || !m.GoalAt(2)) return {};
  bool replayed = false;
  // The condition waits for the replay to finish as well as for the phase, since the faceoff is
  // already set up behind a running replay.
  m.run.RunUntil(
      [&] {
        replayed = replayed || m.replay->isPlaying();
        return m.d->phase() == Tovi::eMatchPhase::Regulation && !m.replay->isBusy();
      },
      3);
  EXPECT_EQ(replayed, replays);
  // Drawing a number shows whether the replay used up any of the random sequence. The remainder
  // stays below 100000, which a float holds exactly, so comparing it loses nothing.
  std::vector<float> state{m.d->_remainingTime, static_cast<float>(vb::Random::NextUInt() % 100000)};
  const auto add = [&state](const vb::RigidBody& body) {
    for (const vb::Vec3& v : {body.position(), body.velocity(), body.angularVelocity()})
      state.insert(state.end(), {v.x, v.y, v.z});
  };
  add(*m.d->_ball->body());
  for (const auto& car : m.d->_cars) add(*car->body());
  return state;
}

TEST(InstantReplay, TheMatchGoesOnFromItsFaceoffAsIfThereHadBeenNoReplay) {
  const std::vector<float> shown = StateAtTheKickOff(true);
  const std::vector<float> unseen = StateAtTheKickOff(false);
  // Two values for clock and random number, then nine for each of five bodies (the ball and four
  // cars): 47 in all. A failed run returns an empty vector, and two empty ones would compare
  // equal, so the size is checked first.
  ASSERT_EQ(shown.size(), 2u + 5 * 9);
  EXPECT_EQ(shown, unseen) << "the replay moved, timed or drew nothing of the match";
}

TEST(InstantReplay, NoReplayWhereNobodyWatchesOrTheSettingIsOff) {
  struct Row {
    const char* what;
    bool presented, unattended, setting;
  };
  const Row rows[] = {
      {"headless", false, false, true},
      {"an unattended run", true, true, true},
      {"the setting off", true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The two kinds of world come from different constructors, so each row builds its own in
    // place; the optional also destroys it before the next row.
    std::optional<MatchWorld> run;
    if (row.presented)
      run.emplace(25, MatchWorld::Presented{});
    else
      run.emplace(25);
    ASSERT_TRUE(run->RunUntilMenu());
    InstantReplay::StoreOn(row.setting);
    // Set before the kick-off, so that the match is played as unattended from its start.
    run->director()->_unattended = row.unattended;
    ASSERT_TRUE(run->PlayUntilKickOff());
    run->RunFor(2);
    ASSERT_TRUE(run->ShootIn(true, SHOT_SPEED));
    Tovi::Gameplay_Driving& d = *run->director();
    // The limit of 1 leaves no room for a replay: the first test finds one starting about 0.65 s
    // after the goal.
    ASSERT_TRUE(run->RunUntil([&] { return d.phase() == Tovi::eMatchPhase::Regulation; }, 1)) << "the faceoff at once";
    EXPECT_FALSE(d.replay()->isBusy());
    // The unattended row is left out here: it is presented with the setting on, so the test makes
    // no claim about its buffer.
    if (!row.presented || !row.setting) EXPECT_EQ(d.replay()->buffer(), nullptr) << "nothing recorded";
  }
}

TEST(InstantReplay, TheSettingIsStoredAndABadValueKeepsReplaysOn) {
  // The stored setting is tested without a match; the folders give it a store that can be closed
  // and opened again.
  vb::test::MatchFolders folders;
  EXPECT_TRUE(InstantReplay::StoredOn()) << "on by default";
  InstantReplay::StoreOn(false);
  folders.ReopenStore();
  EXPECT_FALSE(InstantReplay::StoredOn()) << "off survives a new run";
  // The fallback of -1 tells a stored 0 from a missing key, which would otherwise pass as off.
  EXPECT_EQ(vb::Prefs::GetInt(InstantReplay::REPLAYS, -1), 0);
  InstantReplay::StoreOn(true);
  folders.ReopenStore();
  EXPECT_TRUE(InstantReplay::StoredOn());
  // Any number can sit in the store, and 7 is neither of the values StoreOn is asked to write; it
  // has to read as on.
  vb::Prefs::SetInt(InstantReplay::REPLAYS, 7);
  EXPECT_TRUE(InstantReplay::StoredOn());
}

} // namespace
