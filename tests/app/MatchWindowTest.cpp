#include "tests/app/MatchWorld.h"
#include "tests/app/WindowInput.h"
#include "tests/engine/render/PngFile.h"
#include "tests/engine/render/WindowShot.h"

#include "content/frontend/FocusRing.h"
#include "content/match/OccluderFader.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchStick.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/services/Prefs.h"
#include "game/cars/Car.h"
#include "game/frontend/RewardScreen.h"
#include "game/frontend/UI.h"
#include "game/match/Ball.h"
#include "game/match/BallCam.h"
#include "game/match/MatchPause.h"
#include "game/match/ResultScreen.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

using vb::test::MatchWorld;
using vb::test::PlugPad;
using vb::test::PushKey;
using vb::test::TapKey;
using vb::test::TapPad;

struct Rgb {
  int r, g, b;
};

// Takes fractions from 0 to 1 of the width and height, with row 0 at the top. In an image 1280
// wide, 0.5 gives column 639; the pixel's three bytes start at (y × width + x) × 3.
Rgb At(const vb::PixelImage& image, float fx, float fy) {
  const int x = static_cast<int>(fx * (image.width - 1)), y = static_cast<int>(fy * (image.height - 1));
  const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
  return {p[0], p[1], p[2]};
}

/// The mean of the three channels over the left quarter of the picture, beside any centred pop-up.
double LeftBrightness(const vb::PixelImage& image) {
  double sum = 0;
  int count = 0;
  for (float fy = 0.05f; fy < 0.95f; fy += 0.05f)
    for (float fx = 0.02f; fx < 0.25f; fx += 0.02f) {
      const Rgb c = At(image, fx, fy);
      sum += c.r + c.g + c.b;
      count += 3;
    }
  return sum / count;
}

TEST(MatchWindow, TheStickDrivesThePlayersCarAndTheScreenShowsTheMatch) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // The mouse clicks the menu's Play button (pixels from the lower left); once the countdown is over the stick is held up the
  // pitch.
  const std::string script = vb::FileLocations::Join(std::filesystem::temp_directory_path().string(), "vb-match-drive.txt");
  std::ofstream(script) << "2.0 click 640 148\n8.0 stick 0 1\n11.0 stick 0 0\n";
  MatchWorld run(8, true, script);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.RunUntil([&] { return run.director()->isPlaying(); }, 10)) << "Play was pressed and the match kicked off";
  ASSERT_LT(vb::Time::timeAsDouble(), 7.9);
  Tovi::Car& car = *run.director()->_userCar;
  run.RunUntil([] { return vb::Time::timeAsDouble() > 7.9; }, 10);
  const vb::Vec3 before = car.transform().position();
  run.RunUntil([] { return vb::Time::timeAsDouble() > 10.9; }, 10);
  const vb::Vec3 after = car.transform().position();
  EXPECT_GT(after.z - before.z, 8) << "the car drove up the pitch from z " << before.z << " to " << after.z;

  const std::string shot = vb::FileLocations::Join(run.folders.root(), "match.png");
  bool saved = false;
  run.render().RequestScreenshot(shot, [&](bool ok) { saved = ok; });
  run.world().RunFrame(MatchWorld::FRAME);
  ASSERT_TRUE(saved);
  vb::PixelImage image;
  ASSERT_TRUE(vb::test::ReadPngRgb(shot, image));
  EXPECT_EQ(image.width, 1280);
  // The pitch fills the middle of the view: green dominates.
  int green = 0;
  for (float fy = 0.3f; fy < 0.9f; fy += 0.1f)
    for (float fx = 0.1f; fx < 0.9f; fx += 0.1f) {
      const Rgb c = At(image, fx, fy);
      green += c.g > c.r + 30 && c.g > c.b + 30;
    }
  EXPECT_GT(green, 30) << "of 48 samples";
  // The score-and-clock panel sits dark at the top centre, over the scene.
  // (Its darkest point in a short column down the top centre, so the clock's digits and the scene beside do not decide.)
  Rgb panel = At(image, 0.5f, 0.02f);
  for (float fy = 0.02f; fy <= 0.1f; fy += 0.01f) {
    const Rgb c = At(image, 0.5f, fy);
    if (c.r + c.g + c.b < panel.r + panel.g + panel.b) panel = c;
  }
  EXPECT_LT(panel.r + panel.g + panel.b, 3 * 150) << panel.r << "," << panel.g << "," << panel.b;
  std::remove(script.c_str());
}

vb::PixelImage Shoot(MatchWorld& run, const std::string& name) {
  return vb::test::ShootFrames(run.world(), run.render(), "match", name, 1, MatchWorld::FRAME);
}

/// The player's car as drawn on the screen (pixels, origin lower-left).
vb::Vec3 OnScreen(Tovi::Gameplay_Driving& director) {
  const vb::Camera* camera = vb::World::Current().FindFirst<vb::Camera>();
  return camera->WorldToScreenPoint(director._userCar->transform().drawnPosition());
}

TEST(MatchWindow, AKeyboardKickOffDrivesTheCarUpTheScreenWithUpAndEscapePausesAndResumes) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  MatchWorld run(8, true);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  run.RunFor(0.5);
  // One Enter on the menu presses Play, the button that has the focus.
  TapKey(run, SDL_SCANCODE_RETURN);
  Tovi::Gameplay_Driving& director = *run.director();
  ASSERT_TRUE(run.RunUntil([&] { return director.isPlaying(); }, 15)) << "Enter pressed Play and the match kicked off";
  EXPECT_FALSE(vb::World::Current().FindFirst<vb::TouchStick>()) << "no touch stick for a keyboard player";
  // The faceoff camera still shows: "up" must move the car up the screen in the first second.
  run.RunFor(0.3); // the cars may drive after their placement pause
  const vb::Vec3 before = OnScreen(director);
  PushKey(SDL_SCANCODE_UP, true);
  run.RunFor(1);
  const vb::Vec3 after = OnScreen(director);
  PushKey(SDL_SCANCODE_UP, false);
  EXPECT_EQ(director.currentCam(), director._faceoffCamera.get());
  EXPECT_GT(after.y - before.y, 20) << "from " << before << " to " << after;
  EXPECT_LT(std::abs(after.x - before.x), after.y - before.y) << "mostly up, not sideways";
  const double playBrightness = LeftBrightness(Shoot(run, "keyboard-kickoff"));

  // Escape pauses: the pause screen covers the match and nothing moves; Escape again goes on.
  Tovi::MatchPause& pause = *vb::World::Current().FindFirst<Tovi::MatchPause>();
  TapKey(run, SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(pause.isPaused());
  const double gameTime = vb::Time::timeAsDouble();
  for (int frame = 0; frame < 30; ++frame) run.world().RunFrame(MatchWorld::FRAME);
  EXPECT_EQ(vb::Time::timeAsDouble(), gameTime);
  int rings = 0;
  for (FocusRing* ring : vb::World::Current().FindAll<FocusRing>()) rings += ring->_ring->activeInHierarchy();
  EXPECT_EQ(rings, 1) << "one ring, the focus on Resume, wherever the mouse rests";
  const vb::PixelImage paused = Shoot(run, "pause-screen");
  const Rgb resume = At(paused, 0.4f, 0.41f); // the green Resume button in the middle, beside its caption
  EXPECT_GT(resume.g, resume.r + 40) << resume.r << "," << resume.g << "," << resume.b;
  EXPECT_LT(LeftBrightness(paused), 0.5 * playBrightness) << "the pop-up's backdrop dims the match behind it";
  TapKey(run, SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(pause.isPaused());
  run.RunFor(0.2);
  EXPECT_GT(vb::Time::timeAsDouble(), gameTime + 0.15);
}

// League 1 is one game: won with the keys, its prize is opened and collected with Enter, and the first
// Enter after that presses Play at once (no press is swallowed on the way).
TEST(MatchWindow, AChampionshipWonWithTheKeysOpensItsPrizeAndTheEnterAfterCollectingPressesPlay) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  MatchWorld run(12, true);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  run.RunFor(0.5);
  Tovi::Gameplay_Driving& director = *run.director();
  TapKey(run, SDL_SCANCODE_RETURN);
  ASSERT_TRUE(run.RunUntil([&] { return director.isPlaying(); }, 15));
  for (int goal = 0; goal < 3; ++goal) {
    director.OnGoalScored(true);
    run.RunFor(0.7);
  }
  Tovi::ResultScreen* result = nullptr;
  ASSERT_TRUE(
      run.RunUntil([&] { return (result = vb::World::Current().FindFirst<Tovi::ResultScreen>()) && result->isShowing(); }, 10));
  run.RunFor(0.5);
  TapKey(run, SDL_SCANCODE_RETURN);
  EXPECT_FALSE(result->isShowing()) << "one Enter on Continue";
  Tovi::RewardScreen& prize = *run.ui()->_rewardScreen;
  ASSERT_TRUE(run.RunUntil([&] { return prize.isShown(); }, 10)) << "the championship's prize";
  run.RunFor(1.5);
  TapKey(run, SDL_SCANCODE_RETURN);
  ASSERT_TRUE(run.RunUntil([&] { return prize.canCollect(); }, 12)) << "one Enter opened it";
  run.RunFor(0.2);
  TapKey(run, SDL_SCANCODE_RETURN);
  EXPECT_FALSE(prize.isShown()) << "one Enter collected it";
  ASSERT_TRUE(run.ui()->_mainMenu->activeInHierarchy());
  TapKey(run, SDL_SCANCODE_RETURN);
  EXPECT_FALSE(run.ui()->_mainMenu->activeInHierarchy()) << "the next Enter, a frame later, pressed Play";
}

// A pad alone: one A presses Play, no touch control shows, the stick drives the car up the screen at the
// kick-off, Start pauses, and the pad walks the pause screen to leave the match, which counts as a loss.
TEST(MatchWindow, APadAlonePlaysAKickOffPausesWithStartAndLeavesTheMatchAsALoss) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // Windows of tests run side by side take the focus from one another; SDL would drop the pad's events.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  MatchWorld run(9, true);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  SDL_Joystick* pad = PlugPad(run);
  ASSERT_TRUE(pad) << SDL_GetError();
  run.RunFor(0.4);
  Tovi::Gameplay_Driving& director = *run.director();
  TapPad(run, pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(run.ui()->_mainMenu->activeInHierarchy()) << "one A pressed Play";
  ASSERT_TRUE(run.RunUntil([&] { return director.isPlaying(); }, 15));
  EXPECT_FALSE(vb::World::Current().FindFirst<vb::TouchStick>()) << "no touch stick for a pad player";
  run.RunFor(0.3);
  const vb::Vec3 before = OnScreen(director);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  run.RunFor(1);
  const vb::Vec3 after = OnScreen(director);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_GT(after.y - before.y, 20) << "from " << before << " to " << after;
  EXPECT_LT(std::abs(after.x - before.x), after.y - before.y) << "mostly up, not sideways";
  Shoot(run, "pad-kickoff");

  Tovi::MatchPause& pause = *vb::World::Current().FindFirst<Tovi::MatchPause>();
  TapPad(run, pad, SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(pause.isPaused());
  const int losses = vb::Prefs::GetInt(Tovi::UI::NUM_LOSSES);
  // Resume has the focus: down twice to Leave match, A; the question opens on Stay: right, A.
  for (SDL_GameControllerButton button :
       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A})
    TapPad(run, pad, button);
  ASSERT_TRUE(pause._confirm->activeInHierarchy()) << "leaving asks first";
  EXPECT_TRUE(director.isMatchRunning());
  Shoot(run, "pad-leave-question");
  for (SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A}) TapPad(run, pad, button);
  ASSERT_TRUE(run.RunUntil([&] { return !director.isMatchRunning(); }, 10)) << "the match was left";
  EXPECT_EQ(vb::Prefs::GetInt(Tovi::UI::NUM_LOSSES), losses + 1) << "as a loss";
  SDL_JoystickClose(pad);
}

// The ball cam low behind the player's car at the right boards, looking back across the pitch at the ball:
// the boards between stand in front of the car until they fade, and then the car shows through them.
TEST(MatchWindow, TheBallCamSeesThePlayersCarThroughTheBoardsInTheWay) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  MatchWorld run(6, true);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  vb::Prefs::SetInt(Tovi::BallCam::PREF, 1);
  ASSERT_TRUE(run.PlayUntilKickOff());
  Tovi::Gameplay_Driving& director = *run.director();
  ASSERT_TRUE(run.RunUntil([&] { return director._ballCam->isLive(); }, 6));
  OccluderFader& fader = *vb::World::Current().FindFirst<OccluderFader>();
  fader.SetEnabled(false);
  for (vb::Transform* body : {&director._ball->transform(), &director._userCar->transform()})
    body->entity().GetComponent<vb::RigidBody>()->SetIsKinematic(true);
  const auto hold = [&](double seconds) {
    for (double t = 0; t < seconds; t += MatchWorld::FRAME) {
      director._ball->transform().SetPosition({0, 2.2f, -20});
      director._userCar->transform().SetPositionAndRotation({26.5f, 0.6f, -20}, vb::Quat::Euler(0, -90, 0));
      run.world().RunFrame(MatchWorld::FRAME);
    }
  };
  hold(1);
  const vb::Vec3 car = OnScreen(director);
  const vb::PixelImage hidden = Shoot(run, "ball-cam-boards-in-the-way");
  fader.SetEnabled(true);
  hold(0.4);
  const vb::PixelImage seen = Shoot(run, "ball-cam-boards-faded");
  const float fx = car.x / static_cast<float>(hidden.width - 1), fy = 1 - car.y / static_cast<float>(hidden.height - 1);
  const Rgb before = At(hidden, fx, fy), after = At(seen, fx, fy);
  EXPECT_GT(std::abs(after.r - before.r) + std::abs(after.g - before.g) + std::abs(after.b - before.b), 90)
      << "at the car: " << before.r << "," << before.g << "," << before.b << " then " << after.r << "," << after.g << ","
      << after.b;
}

} // namespace
