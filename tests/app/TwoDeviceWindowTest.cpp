/*
 * Plays versus matches in a real window with one player on the keyboard and the other on a virtual
 * SDL pad. Key and pad events go in through SDL, frames are run so the game can read them, and the
 * cars, cameras, pause and screens are then checked. The first test covers driving, ball cams, a
 * lost pad and one player leaving; the second goes through the menus' buttons, the split layouts,
 * a 3 - 0 win and a rematch. Without a display both are skipped. Pictures are shot along the way
 * for people to look at, and no check reads them.
 */
#include "tests/app/MatchWorld.h"
#include "tests/app/WindowInput.h"
#include "tests/engine/render/WindowShot.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/PlayerDevices.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/RectTransform.h"
#include "game/cars/Car.h"
#include "game/frontend/QuickMatchScreen.h"
#include "game/match/BallCam.h"
#include "game/match/MatchPause.h"
#include "game/match/ResultScreen.h"
#include "game/match/SplitScreen.h"
#include "game/text/LocalText.h"
#include "game/text/LocalizationUtil.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using vb::test::MatchWorld;

using vb::test::InView;
using vb::test::PushKey;

/// A virtual game controller plugged into SDL, as a real pad is seen; unplugged at the end.
class VirtualPad {
public:
  // Plugging in yields a device index, which shifts as other devices come and go. It is turned at
  // once into the instance id, which stays with this device while it is attached.
  VirtualPad() : _id(SDL_JoystickGetDeviceInstanceID(vb::test::PlugVirtualPad("Second player's pad"))) {}
  // Runs also for a pad that a test has already unplugged; Unplug() then finds no device with this
  // id and does nothing.
  ~VirtualPad() { Unplug(); }
  // A copy would share the id, and the first of the two to be destroyed would unplug the other's
  // device.
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  int id() const { return _id; }
  void Unplug() {
    // SDL detaches by index, so the present index is looked up from the id each time.
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
      if (SDL_JoystickGetDeviceInstanceID(index) == _id) SDL_JoystickDetachVirtual(index);
  }
  void Button(SDL_GameControllerButton button, bool down) {
    // SDL finds a joystick by instance id only once it has been opened. A press sent before the
    // game has opened the pad is dropped here without an error, so tests run a few frames after
    // plugging in.
    if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(_id)) SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
  }
  /// The left stick, each axis -1..1 as SDL reads it (y grows towards the player).
  void Stick(float x, float y) {
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(_id);
    if (!joystick) return;
    // SDL axes are signed 16-bit. Scaling by 32767 keeps both ends in range: 1 gives 32767, -1
    // gives -32767, and 0.5 is cut to 16383.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * 32767));
  }

private:
  // The SDL instance id, not the device index; -1 stands for no device.
  int _id = -1;
};

// Counts frames rather than seconds, which suits the screens and the paused match, where game time
// may stand still.
void Frames(MatchWorld& run, int count) {
  for (int frame = 0; frame < count; ++frame) run.world().RunFrame(MatchWorld::FRAME);
}

// The button is held over two frames and let go for two more, so that both the press and the
// release are seen by a frame before the next input arrives.
void PressA(MatchWorld& run, VirtualPad& pad) {
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frames(run, 2);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  Frames(run, 2);
}

vb::PixelImage Shoot(MatchWorld& run, const std::string& name) {
  return vb::test::ShootFrames(run.world(), run.render(), "two-devices", name, 1, MatchWorld::FRAME);
}

// Straight-line distance, whichever way the car went. Where the direction matters, the tests
// compare z instead.
float Travel(const vb::Vec3& from, const Tovi::Car& car) { return vb::Vec3::Distance(car.transform().position(), from); }

TEST(TwoDeviceWindow, AKeyboardAndAPadDriveTheirOwnCarsInAVersusQuickMatch) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // Window tests run side by side on one display, so this window may not have the focus: SDL then drops pad
  // events unless told not to.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  MatchWorld run(21, true);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  Tovi::UI& ui = *run.ui();
  for (int i = 0; i < 3; ++i) ui.CarAt(i)->SetNumOwned(1);
  ui.OpenQuickMatch();
  Tovi::QuickMatchScreen& screen = *ui._quickMatchScreen;
  ASSERT_TRUE(screen.isShown());
  // Plugged in once the quick match screen is open, because that is where a second player may
  // join. The two frames that follow let the game notice the pad before its button is pressed.
  VirtualPad pad;
  Frames(run, 2);
  ASSERT_TRUE(vb::PlayerDevices::current().isJoining());
  PressA(run, pad);
  vb::PlayerDevices& players = vb::PlayerDevices::current();
  ASSERT_EQ(players.secondSeat(), vb::PlayerDevices::Seat::Pad) << "a button on the pad joined player two";
  ASSERT_EQ(players.padOf(1), pad.id());
  // Stepped only when needed: if the screen is already on Versus, one more step would move it off
  // again.
  if (screen.setup().mode != Tovi::ePlayMode::Versus) screen.Step(Tovi::QuickMatchScreen::eChoice::Mode, 1);
  Frames(run, 20);
  EXPECT_EQ(MatchWorld::Text(screen._secondPlayerText), Tovi::LocalizationUtil::GetString("QM_JOINED_PAD"));
  Shoot(run, "join-screen");

  screen.StartMatch();
  Tovi::Gameplay_Driving& d = *run.director();
  ASSERT_TRUE(run.RunUntil([&] { return d.isPlaying(); }, 15));
  ASSERT_EQ(d.playMode(), Tovi::ePlayMode::Versus);
  Tovi::Car& one = *d._userCar;
  Tovi::Car& two = *d._secondPlayerCar;
  run.RunFor(0.4); // past the placement pause

  // Player one's W drives player one's car up the pitch; player two's car, untouched, stays on its spot.
  vb::Vec3 oneFrom = one.transform().position();
  // Not const, because it is read again before each later drive, so every distance counts from the
  // start of its own step.
  vb::Vec3 twoFrom = two.transform().position();
  PushKey(SDL_SCANCODE_W, true);
  run.RunFor(1);
  PushKey(SDL_SCANCODE_W, false);
  // The signed difference in z is used, so a car that slid sideways or went backwards would not
  // pass.
  EXPECT_GT(one.transform().position().z - oneFrom.z, 4) << "W drove player one's car up the pitch";
  EXPECT_LT(Travel(twoFrom, two), 1) << "the keyboard does not drive player two's car";

  // Player two's stick pulled back drives their car down the pitch, towards the net they attack.
  twoFrom = two.transform().position();
  // On SDL's stick, y grows towards the player, so 1 is pulled fully back; for player two that
  // means falling z.
  pad.Stick(0, 1);
  run.RunFor(1);
  EXPECT_LT(two.transform().position().z - twoFrom.z, -4) << "the pad drove player two's car down the pitch";
  Shoot(run, "versus-match");
  // The stick keeps its last value until told otherwise, so it is centred before the next step.
  pad.Stick(0, 0);

  // Player two's Y is their own ball cam; on the shared view only player one's choice moves the camera.
  const vb::VirtualCamera* shared = d._mainCamBrain->activeVirtualCamera();
  pad.Button(SDL_CONTROLLER_BUTTON_Y, true);
  // Y is held for three frames, and the ten after its release give the shared camera time to
  // change if it were going to. Without them the unchanged pointer would prove little.
  Frames(run, 3);
  pad.Button(SDL_CONTROLLER_BUTTON_Y, false);
  Frames(run, 10);
  EXPECT_TRUE(Tovi::BallCam::isOn(1)) << "the pad's Y turned player two's ball cam on";
  EXPECT_FALSE(Tovi::BallCam::isOn(0)) << "and not player one's";
  EXPECT_EQ(d._mainCamBrain->activeVirtualCamera(), shared) << "the shared view keeps its camera";

  // Unplugged, the pad is asked for and the match waits; the next pad plugged in is player two's.
  Tovi::MatchPause& pause = *vb::World::Current().FindFirst<Tovi::MatchPause>();
  pad.Unplug();
  // Losing the pad pauses the match, so these steps are counted in frames.
  Frames(run, 3);
  ASSERT_TRUE(pause.isPaused()) << "an unplugged pad pauses the match";
  ASSERT_TRUE(pause._padAsk->entity().activeInHierarchy());
  // The message is searched for player two's name, not compared whole, since it holds other words
  // as well.
  EXPECT_NE(MatchWorld::Text(pause._padAsk).find(Tovi::LocalizationUtil::GetString("PLAYER_TWO")), std::string::npos);
  Shoot(run, "pad-unplugged");
  // A second virtual device with an instance id of its own. It takes over player two's seat
  // without a button press, which the check on padOf(1) shows.
  VirtualPad replugged;
  Frames(run, 3);
  EXPECT_FALSE(pause._padAsk->entity().activeInHierarchy()) << "plugged back in, nothing is asked";
  EXPECT_EQ(players.padOf(1), replugged.id());
  EXPECT_TRUE(pause.isPaused()) << "the match goes on when the players say so";
  // Plugging a pad in clears the message but leaves the match paused, so the test has to resume
  // before the new pad can drive.
  pause.Resume();
  twoFrom = two.transform().position();
  replugged.Stick(0, 1);
  run.RunFor(1);
  EXPECT_LT(two.transform().position().z - twoFrom.z, -4) << "the new pad drives player two's car";
  replugged.Stick(0, 0);

  // Either may leave: asked who, player two goes and the computer drives their car on.
  pause.Pause();
  pause.AskLeave();
  Frames(run, 20);
  EXPECT_TRUE(pause._leaveOne->activeInHierarchy());
  Shoot(run, "leave-who");
  // Players are numbered from 0, as in padOf() and BallCam::isOn(), so 1 is player two. The match
  // plays on for player one.
  pause.ConfirmLeaveAs(1);
  EXPECT_TRUE(d.isPlaying());
  EXPECT_TRUE(two.isCpuDriven());
}

/// The score panel's rectangle on the screen, pixels.
vb::Rect ScoreboardRect(Tovi::UI& ui) {
  vb::Vec3 corners[4];
  vb::RectTransform::On(*ui._scoreboardObj).GetWorldCorners(corners);
  // Corner 0 is the lower left and corner 2 the upper right. Corners at (100, 600) and (300, 700)
  // give x 100, y 600, width 200, height 100, in the same pixels as a camera's pixelRect().
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

TEST(TwoDeviceWindow, AKeyboardAndAPadPlayAVersusQuickMatchThroughEveryViewToItsResultAndARematch) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // Needed here as in the first test, and set before the pad is plugged in, so its events arrive
  // even when another window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  MatchWorld run(33, true);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  // Stored explicitly so the match opens on the shared camera; the split layouts are switched on
  // later, in mid-match.
  Tovi::SplitScreen::Store(Tovi::eSplitScreen::Off);
  Tovi::UI& ui = *run.ui();
  for (int i = 0; i < 3; ++i) ui.CarAt(i)->SetNumOwned(1);
  ASSERT_TRUE(vb::test::ClickButton(run, "Quick Match Button"));
  Tovi::QuickMatchScreen& screen = *ui._quickMatchScreen;
  ASSERT_TRUE(screen.isShown());
  vb::PlayerDevices& players = vb::PlayerDevices::current();
  // Held by pointer so the pad can be swapped for a new one half-way through while the rest of the
  // test keeps using the same name.
  auto pad = std::make_unique<VirtualPad>();
  Frames(run, 2);
  PressA(run, *pad);
  ASSERT_EQ(players.secondSeat(), vb::PlayerDevices::Seat::Pad) << "a button on the pad joined player two";
  if (screen.setup().mode != Tovi::ePlayMode::Versus) ASSERT_TRUE(vb::test::ClickButton(run, "QM_MODE Next"));
  ASSERT_EQ(screen.setup().mode, Tovi::ePlayMode::Versus);
  Frames(run, 20);
  Shoot(run, "play-join-screen");

  // Unplugged at the screen, the pad is asked for; the next one plugged in is player two's.
  pad->Unplug();
  Frames(run, 3);
  ASSERT_TRUE(screen._padAsk->entity().activeInHierarchy()) << "the screen asks for the pad back";
  Frames(run, 20);
  Shoot(run, "play-join-pad-unplugged");
  // The new pad is plugged in before the old object is destroyed. The old one's destructor looks
  // for its own id, so it cannot detach the newcomer.
  pad = std::make_unique<VirtualPad>();
  Frames(run, 3);
  EXPECT_FALSE(screen._padAsk->entity().activeInHierarchy());
  EXPECT_EQ(players.padOf(1), pad->id());

  ASSERT_TRUE(vb::test::ClickButton(run, "Start"));
  Tovi::Gameplay_Driving& d = *run.director();
  ASSERT_TRUE(run.RunUntil([&] { return d.isPlaying(); }, 15));
  ASSERT_EQ(d.playMode(), Tovi::ePlayMode::Versus);
  run.RunFor(3.5); // the faceoff view hands over to the play camera
  Tovi::Car& one = *d._userCar;
  Tovi::Car& two = *d._secondPlayerCar;
  const vb::Vec3 oneFrom = one.transform().position(), twoFrom = two.transform().position();
  // D and a stick pushed left are held over the same 0.8 s, so the two devices are tested together
  // rather than in turn.
  PushKey(SDL_SCANCODE_D, true);
  pad->Stick(-1, 0);
  run.RunFor(0.8);
  PushKey(SDL_SCANCODE_D, false);
  pad->Stick(0, 0);
  EXPECT_GT(Travel(oneFrom, one), 3) << "the keyboard drove player one's car";
  EXPECT_GT(Travel(twoFrom, two), 3) << "the pad drove player two's";
  // Kept for the split layouts too, where the main camera becomes player one's view and a second
  // camera shows player two's.
  const vb::Camera& main = *vb::Camera::main();
  EXPECT_TRUE(InView(main, one.transform().position()) && InView(main, two.transform().position()))
      << "the shared camera frames both players' cars";
  Shoot(run, "play-shared-camera");

  const Tovi::SplitScreen& split = *run.world().FindFirst<Tovi::SplitScreen>();
  for (const Tovi::eSplitScreen layout : {Tovi::eSplitScreen::SideBySide, Tovi::eSplitScreen::Stacked}) {
    SCOPED_TRACE(Tovi::SplitScreen::TextKey(layout));
    Tovi::SplitScreen::Store(layout);
    // The layout is changed while the match runs; this gives the views time to take their new
    // rectangles before they are measured.
    run.RunFor(0.6);
    ASSERT_TRUE(split.isSplit());
    const vb::Camera& second = *split._secondView;
    EXPECT_TRUE(InView(main, one.transform().position())) << "player one's car in the first view";
    EXPECT_TRUE(InView(second, two.transform().position())) << "player two's car in the second";
    EXPECT_FALSE(ScoreboardRect(ui).Overlaps(main.pixelRect())) << "the score covers neither view";
    EXPECT_FALSE(ScoreboardRect(ui).Overlaps(second.pixelRect()));
    Shoot(run, layout == Tovi::eSplitScreen::Stacked ? "play-split-stacked" : "play-split-side-by-side");
  }

  // Player one's team scores three and wins at once.
  for (int goal = 0; goal < 3; ++goal) {
    // A goal leaves the Regulation phase for its pause and faceoff, so the next shot waits until
    // play is on again.
    ASSERT_TRUE(run.RunUntil([&] { return d.phase() == Tovi::eMatchPhase::Regulation; }, 15));
    // The sign of attackDir() picks the goal that player one's team attacks, so all three goals
    // count for that team.
    ASSERT_TRUE(run.ShootIn(one.attackDir() > 0, 20)) << "goal " << goal + 1;
  }
  EXPECT_EQ(d._userGoals, 3);
  Tovi::ResultScreen* result = run.world().FindFirst<Tovi::ResultScreen>();
  // Either screen may come first, so the wait accepts both and the picture of the result is taken
  // only when there is one. The pointer is checked because the search may find no such screen.
  ASSERT_TRUE(run.RunUntil([&] { return (result && result->isShowing()) || screen.isShown(); }, 20));
  if (result && result->isShowing()) {
    Frames(run, 30);
    Shoot(run, "play-result-screen");
  }
  ASSERT_TRUE(run.RunUntilHandOver(20));
  ASSERT_TRUE(run.RunUntil([&] { return screen.isShown(); }, 5));
  EXPECT_FALSE(split.isSplit()) << "the result shows in one view";
  // Player one's goals stand first, after the word for a win and three spaces.
  EXPECT_EQ(MatchWorld::Text(screen._resultText), Tovi::LocalizationUtil::GetString("VICTORY") + "   3 - 0");
  // The caption's key is compared, not its text, so the check holds in any language.
  EXPECT_EQ(screen._startCaption->key(), "REMATCH");
  Frames(run, 30);
  Shoot(run, "play-result");

  ASSERT_TRUE(vb::test::ClickButton(run, "Start")) << "the rematch";
  ASSERT_TRUE(run.RunUntil([&] { return d.isPlaying(); }, 15));
  EXPECT_EQ(d.playMode(), Tovi::ePlayMode::Versus) << "with the same choices";
  // Goal counts are not negative, so a sum of 0 means both were reset.
  EXPECT_EQ(d._userGoals + d._cpuGoals, 0);
  ASSERT_TRUE(d._secondPlayerCar);
  EXPECT_EQ(players.padOf(1), pad->id()) << "player two on the same pad";
  run.RunFor(3.5);
  // Stacked was the last layout stored. The view went back to one for the result, and the rematch
  // splits it again without the setting being touched.
  EXPECT_TRUE(split.isSplit()) << "the split setting holds for the rematch";
  d.LeaveMatch();
}

} // namespace
