#include "tests/app/MatchWorld.h"
#include "tests/app/WindowInput.h"
#include "tests/engine/render/WindowShot.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/PlayerDevices.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "game/cars/Car.h"
#include "game/frontend/QuickMatchScreen.h"
#include "game/match/Ball.h"
#include "game/match/BallCam.h"
#include "game/match/SplitScreen.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using vb::test::InView;
using vb::test::MatchWorld;
using vb::test::PushKey;

/// The mean difference of the two pictures' channels over a screen rectangle (pixels, origin lower-left).
double MeanDifference(const vb::PixelImage& a, const vb::PixelImage& b, const vb::Rect& area) {
  double sum = 0;
  long count = 0;
  for (int y = static_cast<int>(area.y) + 2; y < static_cast<int>(area.yMax()) - 2; y += 3)
    for (int x = static_cast<int>(area.x) + 2; x < static_cast<int>(area.xMax()) - 2; x += 3) {
      const size_t at = (static_cast<size_t>(a.height - 1 - y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 3;
      for (size_t c = 0; c < 3; ++c) sum += std::abs(static_cast<int>(a.pixels[at + c]) - static_cast<int>(b.pixels[at + c]));
      count += 3;
    }
  return count ? sum / static_cast<double>(count) : 0;
}

TEST(SplitScreenWindow, TwoPlayersOnOneKeyboardEachDriveTheirCarAndBothViewsFollow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  MatchWorld run(8, true);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  Tovi::SplitScreen::Store(Tovi::eSplitScreen::SideBySide);
  Tovi::UI& ui = *run.ui();
  for (int i = 0; i < 2; ++i) ui.CarAt(i)->SetNumOwned(1);
  ui.OpenQuickMatch();
  run.RunFor(0.2);
  // Player two joins on the arrows with the join key; player one keeps the left keys.
  PushKey(SDL_SCANCODE_RSHIFT, true);
  run.RunFor(0.1);
  PushKey(SDL_SCANCODE_RSHIFT, false);
  run.RunFor(0.1);
  ASSERT_EQ(vb::PlayerDevices::current().secondSeat(), vb::PlayerDevices::Seat::Arrows);
  ui._quickMatchScreen->Step(Tovi::QuickMatchScreen::eChoice::Mode, 1);
  ui._quickMatchScreen->StartMatch();
  Tovi::Gameplay_Driving& d = *run.director();
  ASSERT_TRUE(run.RunUntil([&] { return d.isPlaying(); }, 20));
  // The computer's cars and the ball stand still, so no goal sends everyone back to the faceoff meanwhile.
  for (const vb::Ref<Tovi::Car>& car : d._cars)
    if (!d.isPlayerCar(*car)) car->SetEnabled(false);
  d._ball->body()->SetIsKinematic(true);
  run.RunFor(3.5); // the faceoff view hands over to the play cameras
  const Tovi::SplitScreen& split = *run.world().FindFirst<Tovi::SplitScreen>();
  ASSERT_TRUE(split.isSplit());
  ASSERT_TRUE(d._secondPlayerCar);
  const vb::Camera& first = *vb::Camera::main();
  const vb::Camera& second = *split._secondView;

  const vb::PixelImage before = vb::test::ShootFrames(run.world(), run.render(), "split", "before", 1, MatchWorld::FRAME);
  const vb::Vec3 firstCar = d._userCar->transform().position(), secondCar = d._secondPlayerCar->transform().position();
  const vb::Vec3 firstEye = first.transform().position(), secondEye = second.transform().position();
  // Each drives back towards their own end (player two plays for the other team), away from the ball on the centre spot.
  // Held as the system holds a key, repeating it: a window of a test run beside this one may take the focus,
  // which lets go of every key.
  const SDL_Scancode keys[] = {SDL_SCANCODE_S, SDL_SCANCODE_UP}; // player one down the screen, player two up it
  for (int frame = 0; frame < 120; ++frame) {
    for (const SDL_Scancode key : keys) PushKey(key, true, frame > 0);
    run.world().RunFrame(MatchWorld::FRAME);
  }
  for (const SDL_Scancode key : keys) PushKey(key, false);
  const vb::PixelImage after = vb::test::ShootFrames(run.world(), run.render(), "split", "after", 1, MatchWorld::FRAME);

  EXPECT_GT(vb::Vec3::Distance(d._userCar->transform().position(), firstCar), 8) << "player one's keys drove their car";
  EXPECT_GT(vb::Vec3::Distance(d._secondPlayerCar->transform().position(), secondCar), 8) << "player two's keys drove theirs";
  EXPECT_GT(vb::Vec3::Distance(first.transform().position(), firstEye), 4) << "the first view followed";
  EXPECT_GT(vb::Vec3::Distance(second.transform().position(), secondEye), 4) << "the second view followed";
  EXPECT_TRUE(InView(first, d._userCar->transform().position()));
  EXPECT_TRUE(InView(second, d._secondPlayerCar->transform().position()));
  ASSERT_EQ(after.width, vb::Screen::width());
  EXPECT_GT(MeanDifference(before, after, first.pixelRect()), 8) << "the first view's picture moved";
  EXPECT_GT(MeanDifference(before, after, second.pixelRect()), 8) << "the second view's picture moved";
  // Side by side at 16:9, black bars above and below the views.
  const vb::PixelImage black{after.width, after.height, 3, std::vector<uint8_t>(after.pixels.size(), 0)};
  const vb::Rect bar{0, first.pixelRect().yMax() + 1, static_cast<float>(after.width), 8};
  EXPECT_LT(MeanDifference(after, black, bar), 2) << "a black bar over the views";

  // Each player's own ball-cam key turns their own view to the chase camera behind their car.
  const vb::CameraBrain& firstBrain = *d._mainCamBrain;
  const vb::CameraBrain& secondBrain = *second.GetComponent<vb::CameraBrain>();
  const vb::VirtualCamera* firstPlay = firstBrain.activeVirtualCamera();
  const vb::VirtualCamera* secondPlay = secondBrain.activeVirtualCamera();
  const auto tap = [&run](SDL_Scancode key) {
    PushKey(key, true);
    run.RunFor(0.1);
    PushKey(key, false);
    run.RunFor(0.3);
  };
  tap(SDL_SCANCODE_RSHIFT);
  EXPECT_TRUE(Tovi::BallCam::isOn(1) && !Tovi::BallCam::isOn(0)) << "Right Shift is player two's ball cam";
  EXPECT_NE(secondBrain.activeVirtualCamera(), secondPlay) << "the second view chases player two's car";
  EXPECT_EQ(secondBrain.activeVirtualCamera()->follow.get(), &d._secondPlayerCar->transform());
  EXPECT_EQ(firstBrain.activeVirtualCamera(), firstPlay) << "the first view keeps its play camera";
  tap(SDL_SCANCODE_C);
  EXPECT_TRUE(Tovi::BallCam::isOn(0)) << "C is player one's ball cam";
  EXPECT_EQ(firstBrain.activeVirtualCamera(), d._ballCam->_camera.get()) << "the first view chases player one's car";
  EXPECT_EQ(firstBrain.activeVirtualCamera()->follow.get(), &d._userCar->transform());
  tap(SDL_SCANCODE_RSHIFT);
  EXPECT_EQ(secondBrain.activeVirtualCamera(), secondPlay) << "player two's key again: back to the second play camera";
  EXPECT_EQ(firstBrain.activeVirtualCamera(), d._ballCam->_camera.get()) << "player one's choice stands";
  d.LeaveMatch();
}

} // namespace
