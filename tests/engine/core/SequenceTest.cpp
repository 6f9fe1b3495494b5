#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vb {
namespace {

/// A component whose sequences the tests write inline.
class Host : public Component {};

struct Fixture {
  World world;
  Entity& entity = Entity::Create("Host");
  Host& host = entity.AddComponent<Host>();
  /// Runs frames of `dt` until the game time reaches `seconds`.
  void RunUntil(double seconds, double dt = 0.001) {
    while (world.time().time + dt * 0.5 < seconds) world.RunFrame(dt);
  }
};

Sequence MarkAfter(std::function<Sequence()> waitThenReturn, bool& done) {
  co_await waitThenReturn();
  done = true;
}

Sequence Wait(double seconds) { co_await WaitSeconds(seconds); }
Sequence WaitReal(double seconds) { co_await WaitRealSeconds(seconds); }

struct TimedWaitCase {
  const char* name;
  std::function<Sequence()> wait;
  float timeScale;
  double notYet; ///< game seconds at which it must still wait
  double over;   ///< game seconds at which it must be over
};

TEST(Sequences, TimedWaitsEndOnTheRightSideOfTheirEdge) {
  const TimedWaitCase cases[] = {
      {"game seconds", [] { return Wait(1.0); }, 1.0f, 0.999, 1.001},
      {"game seconds at half speed", [] { return Wait(1.0); }, 0.5f, 0.999, 1.001},
      {"real seconds at half speed", [] { return WaitReal(1.0); }, 0.5f, 0.4995, 0.5005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    Time::SetTimeScale(c.timeScale);
    bool done = false;
    f.host.StartSequence(MarkAfter(c.wait, done));
    f.RunUntil(c.notYet);
    EXPECT_FALSE(done);
    f.RunUntil(c.over);
    EXPECT_TRUE(done);
  }
}

/// Starts its timed action in its first physics step, and notes the frame in which it happened.
class StepStarter : public Component {
public:
  std::function<void(StepStarter&)> start;
  uint64_t doneFrame = 0;

protected:
  void FixedUpdate() override {
    if (start) std::exchange(start, {})(*this);
  }
};

Sequence NoteFrameAfter(double seconds, uint64_t& frame) {
  co_await WaitSeconds(seconds);
  frame = Time::frameCount();
}

TEST(Sequences, TimedActionsBegunInAPhysicsStepEndOnTime) {
  // 0.3-s frames: the first step runs at 0.02 s, so 0.5 s later is 0.52 s, reached by frame 2 (0.6 s).
  struct Row {
    const char* what;
    std::function<void(StepStarter&)> start;
  };
  const Row rows[] = {
      {"a wait", [](StepStarter& s) { s.StartSequence(NoteFrameAfter(0.5, s.doneFrame)); }},
      {"a delayed call", [](StepStarter& s) { s.CallLater(0.5, [&s] { s.doneFrame = Time::frameCount(); }); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    World world;
    StepStarter& starter = Entity::Create("Starter").AddComponent<StepStarter>();
    starter.start = row.start;
    for (int frame = 0; frame < 3; ++frame) world.RunFrame(0.3);
    EXPECT_EQ(starter.doneFrame, 2u);
  }
  World world;
  Entity& doomed = Entity::Create("Doomed");
  Ref<Entity> watched = &doomed;
  StepStarter& starter = doomed.AddComponent<StepStarter>();
  starter.start = [](StepStarter& s) { Destroy(s.entity(), 0.5f); };
  world.RunFrame(0.3);
  world.RunFrame(0.3);
  EXPECT_FALSE(watched) << "a delayed destruction begun in a step is also measured from the step";
}

Sequence CountTwoFrames(int& frames) {
  co_await NextFrame();
  ++frames;
  co_await NextFrame();
  ++frames;
}

Sequence WaitForFlag(const bool& flag, bool& met) {
  WaitUntil untilFlag([&flag] { return flag; });
  co_await untilFlag;
  met = true;
}

Sequence MarkEndOfFrame(bool& reached) {
  co_await EndOfFrame();
  reached = true;
}

TEST(Sequences, NextFrameConditionAndEndOfFrame) {
  Fixture f;
  int frames = 0;
  bool flag = false;
  bool conditionMet = false;
  bool endOfFrame = false;
  f.host.StartSequence(CountTwoFrames(frames));
  f.host.StartSequence(WaitForFlag(flag, conditionMet));
  f.host.StartSequence(MarkEndOfFrame(endOfFrame));
  EXPECT_EQ(frames, 0) << "nothing resumes in the frame a wait began";
  f.world.RunFrame(0.02);
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(endOfFrame);
  f.world.RunFrame(0.02);
  EXPECT_EQ(frames, 2);
  EXPECT_FALSE(conditionMet);
  flag = true;
  f.world.RunFrame(0.02);
  EXPECT_TRUE(conditionMet);
  EXPECT_EQ(f.world.sequences().count(), 0u);
}

Sequence Inner(std::vector<std::string>& steps) {
  steps.push_back("inner start");
  co_await WaitSeconds(0.5);
  steps.push_back("inner end");
}

Sequence Outer(std::vector<std::string>& steps) {
  steps.push_back("outer start");
  co_await Inner(steps);
  steps.push_back("outer end");
}

TEST(Sequences, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
  Fixture f;
  std::vector<std::string> steps;
  f.host.StartSequence(Outer(steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
  f.RunUntil(0.6, 0.01);
  EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

Sequence WaitThenSet(double seconds, bool& reached) {
  co_await WaitSeconds(seconds);
  reached = true;
}

Sequence AwaitOther(SequenceHandle other, bool& done) {
  co_await WaitForSequence(other);
  done = true;
}

TEST(Sequences, AwaitingAStartedSequenceAndStoppingByHandle) {
  Fixture f;
  bool waiterDone = false;
  bool stoppedReachedEnd = false;
  SequenceHandle longOne = f.host.StartSequence(WaitThenSet(10, stoppedReachedEnd));
  f.host.StartSequence(AwaitOther(longOne, waiterDone));
  f.RunUntil(0.1, 0.01);
  EXPECT_TRUE(f.world.sequences().IsRunning(longOne));
  f.host.StopSequence(longOne);
  EXPECT_FALSE(f.world.sequences().IsRunning(longOne));
  f.world.RunFrame(0.01);
  EXPECT_TRUE(waiterDone);
  EXPECT_FALSE(stoppedReachedEnd);
  f.host.StopSequence(longOne); // stopping an ended sequence is harmless
}

/// Holds a resource that tells when the coroutine frame that owns it is freed.
struct Probe {
  std::shared_ptr<int> alive = std::make_shared<int>(1);
};

Sequence HoldAndWait(std::shared_ptr<int> held, bool& resumed) {
  co_await WaitSeconds(1);
  resumed = *held > 0;
}

Sequence OuterHolding(std::weak_ptr<int>& frameAlive, bool& resumed) {
  auto held = std::make_shared<int>(1);
  frameAlive = held;
  co_await HoldAndWait(held, resumed);
  resumed = true;
}

TEST(Sequences, OwnerDeactivatedOrDestroyedInTheMiddleOfAWait) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    Fixture f;
    bool resumed = false;
    std::weak_ptr<int> frameAlive;
    f.host.StartSequence(OuterHolding(frameAlive, resumed));
    f.RunUntil(0.5, 0.01);
    if (destroy)
      Destroy(f.entity);
    else
      f.entity.SetActive(false);
    f.RunUntil(2.0, 0.01);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(frameAlive.expired()) << "the nested frames were freed";
    EXPECT_EQ(f.world.sequences().count(), 0u);
  }
}

Sequence DeactivateOwner(Entity& owner, int& after) {
  co_await NextFrame();
  owner.SetActive(false);
  ++after; // still runs: nothing is killed while it is being resumed
  co_await NextFrame();
  ++after;
}

TEST(Sequences, ASequenceThatDeactivatesItsOwnerStopsAfterItSuspends) {
  Fixture f;
  int after = 0;
  f.host.StartSequence(DeactivateOwner(f.entity, after));
  f.world.RunFrame(0.02);
  f.world.RunFrame(0.02);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(f.world.sequences().count(), 0u);
}

TEST(Sequences, InactiveOwnerCannotStartAndCallLaterRuns) {
  Fixture f;
  int calls = 0;
  f.host.CallLater(0.1, [&] { ++calls; });
  f.RunUntil(0.2, 0.01);
  EXPECT_EQ(calls, 1);
  f.entity.SetActive(false);
  EXPECT_FALSE(f.host.CallLater(0.1, [&] { ++calls; }));
}

Sequence Throw() {
  co_await NextFrame();
  throw std::runtime_error("boom");
}

TEST(Sequences, ExceptionEndsOnlyThatSequence) {
  Fixture f;
  bool other = false;
  f.host.StartSequence(Throw());
  f.host.StartSequence(WaitThenSet(0.05, other));
  f.RunUntil(0.1, 0.01);
  EXPECT_TRUE(other);
  EXPECT_EQ(f.world.sequences().count(), 0u);
}

} // namespace
} // namespace vb
