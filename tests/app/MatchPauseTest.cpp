/*
 * Drives whole matches in a simulated world and checks pausing, leaving and resuming them. Each
 * test brings a MatchWorld to the menu, starts a ladder or quick match, and then acts on
 * MatchPause or directly on the match director. Time moves only when the test runs frames, so the
 * state before and after a pause can be compared exactly. Leaving is a question followed by an
 * answer: AskLeave shows it, and a cancel or one of the confirm calls settles it.
 */
#include "tests/app/MatchWorld.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/PlayerDevices.h"
#include "engine/input/UiInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Label.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/frontend/QuickMatchScreen.h"
#include "game/match/Ball.h"
#include "game/match/MatchPause.h"
#include "game/shell/Game.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/Tournament.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Tovi::Game;
using vb::test::MatchWorld;

/// Sets the interface's focus-loss flag once, in its first frame, as the input layer does when the window loses the focus.
class FocusThief : public vb::Component {
protected:
  // Start runs once, in the component's first frame, so the flag is raised while that frame is
  // under way. Setting it from the test before the frame would not show that the pause sees it as
  // it arrives.
  void Start() override { vb::UiInput::current().focusLost = true; }
};

TEST(MatchPause, NothingMovesAndNoSequenceRunsWhilePaused) {
  MatchWorld run(9);
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.PlayUntilKickOff());
  Tovi::Gameplay_Driving& director = *run.director();
  Tovi::MatchPause& pause = *vb::World::Current().FindFirst<Tovi::MatchPause>();
  run.RunFor(1); // the faceoff camera holds for 3 s after the kick-off
  pause.Pause();
  ASSERT_TRUE(pause.isPaused());
  EXPECT_TRUE(pause._screen->activeInHierarchy());
  run.world().RunFrame(MatchWorld::FRAME); // the frame of the press itself still ran its time
  const double gameTime = vb::Time::timeAsDouble();
  const float clock = director._remainingTime;
  const vb::Vec3 ball = director._ball->transform().position();
  const vb::Vec3 velocity = director._ball->GetComponent<vb::RigidBody>()->velocity();
  // Ten seconds at 60 frames a second would be far longer than the 3 s camera hold, so a sequence
  // that still ran on unscaled time would show. The values are compared for exact equality, as a
  // paused match may not drift at all.
  for (int frame = 0; frame < 600; ++frame) run.world().RunFrame(MatchWorld::FRAME);
  EXPECT_EQ(vb::Time::timeAsDouble(), gameTime);
  EXPECT_EQ(director._remainingTime, clock);
  EXPECT_EQ(director._ball->transform().position(), ball);
  EXPECT_EQ(director._ball->GetComponent<vb::RigidBody>()->velocity(), velocity);
  EXPECT_EQ(director.currentCam(), director._faceoffCamera.get()) << "the 3-s hold waits too";
  EXPECT_TRUE(Game::sound()->isMusicDucked());
  pause.Resume();
  EXPECT_FALSE(pause._screen->activeInHierarchy());
  EXPECT_FALSE(Game::sound()->isMusicDucked());
  // One second of the hold passed before the pause, so 2.1 s more bring it to 3.1 s, just past its
  // end. The switch to the gameplay camera shows that the hold continued where it stopped and did
  // not start again.
  run.RunFor(2.1);
  EXPECT_EQ(director.currentCam(), director._gameplayCamera.get());
}

TEST(MatchPause, LeavingAsksFirstAndCountsAsALoss) {
  MatchWorld run(11);
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.PlayUntilKickOff());
  Tovi::UI& ui = *run.ui();
  const int losses = ui.numLosses();
  Tovi::MatchPause& pause = *vb::World::Current().FindFirst<Tovi::MatchPause>();
  run.RunFor(2);
  pause.Pause();
  pause.AskLeave();
  EXPECT_TRUE(pause._confirm->activeInHierarchy());
  pause.CancelLeave();
  // Half a second of frames gives a wrongly started resume or exit time to show itself before the
  // checks.
  for (int frame = 0; frame < 30; ++frame) run.world().RunFrame(MatchWorld::FRAME);
  EXPECT_TRUE(pause.isPaused()) << "staying keeps the pause";
  EXPECT_TRUE(run.director()->isMatchRunning());
  run.director()->_userGoals = 2; // ahead, and still a loss
  pause.AskLeave();
  pause.ConfirmLeave();
  EXPECT_FALSE(pause.isPaused());
  // The time scale is global, so a leave that forgot to restore it would freeze the menu that
  // follows.
  EXPECT_EQ(vb::Time::timeScale(), 1);
  EXPECT_FALSE(run.director()->isMatchRunning());
  EXPECT_EQ(ui.numLosses(), losses + 1);
  EXPECT_TRUE(run.RunUntil([&] { return ui._mainMenu->activeInHierarchy() && !ui._tournament->isBusy(); }, 20));
}

/// Starts a quick match from its screen, with a second player on the arrow keys when `two`.
bool StartQuickMatch(MatchWorld& run, bool two, Tovi::ePlayMode mode) {
  Tovi::UI& ui = *run.ui();
  ui.OpenQuickMatch();
  Tovi::QuickMatchScreen& screen = *ui._quickMatchScreen;
  // The second player joins before the mode is chosen, so the screen already has two players when
  // it steps to a mode for two.
  if (two) vb::PlayerDevices::current().JoinWithArrows();
  // At most one step forward is taken, so the wanted mode must be the current one or the next. The
  // caller checks playMode() afterwards, which catches a wrong landing.
  if (screen.setup().mode != mode) screen.Step(Tovi::QuickMatchScreen::eChoice::Mode, 1);
  screen.StartMatch();
  return run.RunUntil([&run] { return run.director()->isPlaying(); }, 20);
}

TEST(MatchPause, TheLeaveQuestionFitsTheMatchAndAPlayerWhoLeavesHandsTheirCarToTheComputer) {
  using Mode = Tovi::ePlayMode;
  struct Row {
    const char* what;
    bool quick;
    Mode mode;
    int leaver;           ///< who leaves first; -1: the whole match is left
    const char* question; ///< the language key of the first question
  };
  const Row rows[] = {
      {"ladder match", false, Mode::Single, -1, "LEAVE_CONFIRM"},
      {"quick match alone", true, Mode::Single, -1, "LEAVE_CONFIRM_QUICK"},
      {"together: player two leaves", true, Mode::Together, 1, "LEAVE_WHO"},
      {"versus: player two leaves", true, Mode::Versus, 1, "LEAVE_WHO"},
      {"versus: player one leaves", true, Mode::Versus, 0, "LEAVE_WHO"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    MatchWorld run(17);
    ASSERT_TRUE(run.RunUntilMenu());
    if (row.quick)
      ASSERT_TRUE(StartQuickMatch(run, row.mode != Mode::Single, row.mode));
    else
      ASSERT_TRUE(run.PlayUntilKickOff());
    Tovi::Gameplay_Driving& d = *run.director();
    ASSERT_EQ(d.playMode(), row.mode);
    Tovi::MatchPause& pause = *vb::World::Current().FindFirst<Tovi::MatchPause>();
    run.RunFor(1);
    pause.Pause();
    pause.AskLeave();
    run.RunFor(0.1); // the question stands once shown
    EXPECT_EQ(MatchWorld::Text(pause._leaveText), Tovi::LocalizationUtil::GetString(row.question));
    // The two sets of buttons exclude each other: with one player there is only the match to
    // leave, with two the question is who goes.
    EXPECT_EQ(pause._leaveAll->activeInHierarchy(), row.leaver < 0) << "one at the controls: leave, yes or no";
    EXPECT_EQ(pause._leaveOne->activeInHierarchy(), row.leaver >= 0) << "two at the controls: which of them leaves";
    if (row.leaver < 0) {
      pause.ConfirmLeave();
      EXPECT_FALSE(d.isMatchRunning());
      // The remainder needs a second player who stays behind, so rows that leave the whole match
      // end here.
      continue;
    }
    // Player 0 drives _userCar and player 1 _secondPlayerCar. Naming the cars by role lets the
    // same checks run whichever of the two leaves.
    Tovi::Car& leaving = row.leaver == 0 ? *d._userCar : *d._secondPlayerCar;
    Tovi::Car& staying = row.leaver == 0 ? *d._secondPlayerCar : *d._userCar;
    pause.ConfirmLeaveAs(row.leaver);
    EXPECT_FALSE(pause.isPaused());
    ASSERT_TRUE(d.isPlaying()) << "the match goes on for the other player";
    EXPECT_TRUE(leaving.isCpuDriven());
    EXPECT_FALSE(leaving._aimArrow) << "no player's arrow under a computer's car";
    EXPECT_TRUE(staying._isHuman && !staying.isCpuDriven());
    EXPECT_EQ(d.playersAtTheControls(), 1);
    EXPECT_EQ(vb::PlayerDevices::current().hasSecondPlayer(), row.leaver == 0) << "player two who left is gone from the machine";
    // Both values are taken after the handover and before any frame has run, so the movement and
    // the new target measured below can come only from the computer.
    const vb::Vec3 from = leaving.transform().position();
    const vb::Vec3 target = leaving._target;
    run.RunFor(3);
    EXPECT_GT(vb::Vec3::Distance(leaving.transform().position(), from), 5) << "the computer drives it (nobody's keys are held)";
    EXPECT_NE(leaving._target, target) << "and thinks where to go";

    // With one person left at the controls, the same pause must now ask the quick match question
    // and offer to leave the whole match.
    pause.Pause();
    pause.AskLeave();
    EXPECT_EQ(MatchWorld::Text(pause._leaveText), Tovi::LocalizationUtil::GetString("LEAVE_CONFIRM_QUICK"))
        << "the last one at the controls leaves the whole match";
    EXPECT_TRUE(pause._leaveAll->activeInHierarchy());
    pause.ConfirmLeave();
    EXPECT_FALSE(d.isMatchRunning());
  }
}

TEST(MatchPause, AMatchCanBeLeftInAGoalPauseAndInOvertime) {
  using P = Tovi::eMatchPhase;
  struct Row {
    const char* what;
    // Forces the director into the phase directly, without waiting for a goal or a level score in
    // play.
    std::function<void(Tovi::Gameplay_Driving&)> reach;
    P phase;
  };
  const Row rows[] = {
      {"goal pause", [](Tovi::Gameplay_Driving& d) { d.OnGoalScored(false); }, P::GoalPause},
      {"overtime", [](Tovi::Gameplay_Driving& d) { d.SetPhase(P::Overtime); }, P::Overtime},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    MatchWorld run(13);
    ASSERT_TRUE(run.RunUntilMenu());
    ASSERT_TRUE(run.PlayUntilKickOff());
    Tovi::Gameplay_Driving& director = *run.director();
    row.reach(director);
    run.world().RunFrame(MatchWorld::FRAME);
    ASSERT_EQ(director.phase(), row.phase);
    // The capture starts only after the phase has been reached, so a transition refused while
    // getting there would not be counted against LeaveMatch.
    vb::LogCapture log;
    director.LeaveMatch();
    EXPECT_EQ(director.phase(), P::FrontEnd);
    EXPECT_FALSE(log.Contains("refused")) << "every step passed the gate";
  }
}

TEST(MatchPause, LosingTheWindowFocusPausesAPlayerButNotAnUnattendedRun) {
  for (bool autopilot : {false, true}) {
    SCOPED_TRACE(autopilot ? "the computer drives" : "the player drives");
    MatchWorld run(12);
    ASSERT_TRUE(run.RunUntilMenu());
    // The choice is made before the kick-off, so the match is unattended from its first frame.
    run.director()->_autoPilot = autopilot;
    ASSERT_TRUE(run.PlayUntilKickOff());
    Tovi::MatchPause& pause = *vb::World::Current().FindFirst<Tovi::MatchPause>();
    // The focus-loss flag as the window's event leaves it, seen by the pause in the frame's updates.
    vb::Entity::Create("Focus Thief").AddComponent<FocusThief>();
    run.world().RunFrame(MatchWorld::FRAME);
    // One row expects a pause and the other none. An unattended run has nobody to resume it, so a
    // pause there would stop it for good.
    EXPECT_EQ(pause.isPaused(), !autopilot);
  }
}

} // namespace
