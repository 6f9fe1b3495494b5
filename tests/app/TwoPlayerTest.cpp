/*
 * Checks two-player matches without a window: who drives which car, what the shared camera keeps
 * in view, and how the split views behave. Matches are set up through the director's own fields
 * instead of the menus. For the camera tests StartVersusPlay switches the cars off, HoldAt pins
 * cars and ball to one row of PLACEMENTS while the cameras settle, and EdgeFraction then tells
 * whether each is on screen. Some rows are deliberately too wide for the cameras, and their flags
 * drop the checks that cannot hold there.
 */
#include "tests/app/MatchWorld.h"

#include "engine/core/Screen.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/BallCam.h"
#include "game/match/NameOverlay.h"
#include "game/match/SplitScreen.h"
#include "game/text/LocalizationUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using vb::test::MatchWorld;

// Each mode is played from kick-off to result, so the roles are checked at the start and the
// clean-up of the arrows at the end.
TEST(TwoPlayers, EachModeSeatsTheSecondPlayerInItsTeamAndTheComputerDrivesTheRest) {
  struct Row {
    Tovi::ePlayMode mode;
    int secondPlayer;      ///< index of the second player's car, -1 for none
    bool sameTeamAsPlayer; ///< the second player plays beside the first
  };
  // Cars 0 and 1 form the first player's team, 2 and 3 the other. That is why the second player
  // takes car 1 in Together and car 2 in Versus.
  const Row rows[] = {
      {Tovi::ePlayMode::Single, -1, false},
      {Tovi::ePlayMode::Together, 1, true},
      {Tovi::ePlayMode::Versus, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    MatchWorld run(8);
    ASSERT_TRUE(run.RunUntilMenu());
    Tovi::Gameplay_Driving& d = *run.director();
    // Set before the kick-off, since the cars get their drivers and teams on the way there.
    d._playMode = row.mode;
    // The autopilot lets the match finish with nobody at the controls. The Smart kind also marks
    // the cars that belong to players, which the driver check below relies on.
    d._autoPilot = true;
    d._userAutoDriver = Tovi::eDriverKind::Smart;
    ASSERT_TRUE(run.PlayUntilKickOff());
    ASSERT_EQ(d._cars.size(), 4u);
    std::vector<bool> players;
    for (const vb::Ref<Tovi::Car>& car : d._cars) players.push_back(d.isPlayerCar(*car));
    for (size_t i = 0; i < d._cars.size(); ++i) {
      const Tovi::Car& car = *d._cars[i];
      // With secondPlayer at -1 no index matches, so car 0 is the one player. In Versus the cars
      // come out as player, computer, player, computer.
      const bool player = i == 0 || static_cast<int>(i) == row.secondPlayer;
      EXPECT_EQ(players[i], player) << "car " << i;
      EXPECT_EQ(car._isHuman, player) << "car " << i;
      EXPECT_EQ(car._driverKind == Tovi::eDriverKind::Smart, player) << "car " << i << ": the player model drives players' cars";
    }
    EXPECT_EQ(d._secondPlayerCar.get(), row.secondPlayer < 0 ? nullptr : d._cars[static_cast<size_t>(row.secondPlayer)].get());
    if (row.secondPlayer >= 0) {
      const Tovi::Car& second = *d._secondPlayerCar;
      // Two cars that attack the same way are on the same team, so this has to be true in Together
      // and false in Versus.
      EXPECT_EQ(second.attackDir() == d._userCar->attackDir(), row.sameTeamAsPlayer);
      // rfind with position 0 can match only at the very start, so a result of 0 means the tag
      // begins with player two's name; more text may follow it.
      EXPECT_EQ(d._nameOverlays[static_cast<size_t>(row.secondPlayer)]->text()->text().rfind(
                    Tovi::LocalizationUtil::GetString("PLAYER_TWO"), 0),
                0u);
      ASSERT_TRUE(second._aimArrow);
      EXPECT_TRUE(second._aimArrow->entity().activeInHierarchy());
      EXPECT_EQ(second._aimArrow->parent(), &second.transform()) << "an arrow of its own under the second player's car";
      EXPECT_NE(second._aimArrow.get(), d._userCar->_aimArrow.get());
      EXPECT_EQ(d._nameOverlays[static_cast<size_t>(row.secondPlayer)]->text()->color(), d._playerColors[1]);
      EXPECT_EQ(d._nameOverlays[0]->text()->color(), d._playerColors[0]) << "each player's tag in that player's colour";
    }
    // The limit is generous because a whole match is played here, not just its opening.
    ASSERT_TRUE(run.RunUntilHandOver(400)) << "the match ends with a result";
    for (const vb::Ref<Tovi::Car>& car : d._cars) EXPECT_FALSE(car->_aimArrow) << "the arrows leave the cars with the match";
  }
}

/// Puts a body at rest on a ground point.
void PlaceAt(vb::RigidBody* body, float x, float z, float height) {
  // A fatal check in a helper leaves the helper only, so the caller carries on; what it spares is
  // the use of a null body.
  ASSERT_NE(body, nullptr);
  body->SetPosition({x, height, z});
  // Both velocities are cleared along with the move. Otherwise the speed gathered in earlier
  // frames would carry the body off its spot in the next step.
  body->SetVelocity(vb::Vec3::zero());
  body->SetAngularVelocity(vb::Vec3::zero());
}

/// How far from the middle of the view a point shows: 1 at the edge, above 1 outside; behind the camera: a large value.
float EdgeFraction(const vb::Camera& camera, const vb::Vec3& world) {
  // Viewport coordinates run from 0 to 1 across the view, with the depth in z.
  const vb::Vec3 viewport = camera.WorldToViewportPoint(world);
  // A point behind the camera can still project to x and y inside the view, so it is ruled out
  // before they are used.
  if (viewport.z <= 0) return 100;
  // The worse of the two axes decides. A point at (0.9, 0.4) is 0.4 and 0.1 from the middle and
  // gives 0.8, inside; an x of 1.1 gives 1.2, outside.
  return std::max(std::abs(viewport.x - 0.5f), std::abs(viewport.y - 0.5f)) * 2;
}

// A point on the ground; the height is given separately, because cars and ball are held at
// different ones.
struct Spot {
  float x, z;
};

/// Where the two players' cars and the ball are held while the cameras settle.
struct Placement {
  const char* what;
  Spot first, second, ball;
  bool withinLimit = true;     ///< false: too far apart for the shared view's pull-out limit, which keeps the first player's car
  bool ballWithinLimit = true; ///< false: the ball too far from each car for a play camera's limit, which keeps the car
};

// In the first five rows the players' cars are at most about 57 apart, and all checks apply. The
// next two put them 96 apart. In the last row the cars are close together but the ball is over 50
// away from both.
const Placement PLACEMENTS[] = {
    {"side by side at the centre", {-8, 0}, {8, 0}, {0, 6}},
    {"across the pitch", {-26, -10}, {26, -10}, {0, -20}},
    {"down the length of a half", {-5, -35}, {5, -10}, {0, -22}},
    {"in the far corner", {22, 40}, {-20, 48}, {10, 45}},
    {"the ball between them, far apart", {-20, -25}, {20, 15}, {0, -5}},
    {"at the two ends of the pitch", {0, -48}, {0, 48}, {0, 0}, false, false},
    {"at the two ends, the ball near the second", {0, -48}, {0, 48}, {0, 30}, false, false},
    {"both at one end, the ball at the other", {-10, -46}, {10, -44}, {0, 8}, false, false},
};

/// A versus match of two players, past the faceoff view's hand-over to the play cameras, with the cars switched off;
/// `atKickOff` looks at it as the cars go live.
Tovi::Gameplay_Driving& StartVersusPlay(MatchWorld& run, const std::function<void()>& atKickOff = {}) {
  // EXPECT is used throughout, because an ASSERT returns without a value and cannot stand in a
  // function that returns a reference.
  EXPECT_TRUE(run.RunUntilMenu());
  Tovi::Gameplay_Driving& d = *run.director();
  d._playMode = Tovi::ePlayMode::Versus;
  EXPECT_TRUE(run.PlayUntilKickOff());
  // Called before the wait below, while the faceoff camera is still live; afterwards the opening
  // view could no longer be checked.
  if (atKickOff) atKickOff();
  run.RunFor(3.5); // the faceoff view hands over to the play camera
  // Checked before any placement: with the faceoff view still up, the framing checks would measure
  // the wrong camera.
  EXPECT_EQ(d.currentCam(), d._gameplayCamera.get());
  // Switched off so that no driver steers a car away from where HoldAt puts it.
  for (const vb::Ref<Tovi::Car>& car : d._cars) car->SetEnabled(false);
  return d;
}

/// Holds the cars and the ball where the placement puts them while the cameras settle.
void HoldAt(MatchWorld& run, Tovi::Gameplay_Driving& d, const Placement& at) {
  // Everything is put back before each of the 150 frames, so gravity and collisions have a single
  // step to act in while the cameras have the whole time to settle.
  for (int frame = 0; frame < 150; ++frame) {
    PlaceAt(d._userCar->body(), at.first.x, at.first.z, 0.5f);
    PlaceAt(d._secondPlayerCar->body(), at.second.x, at.second.z, 0.5f);
    PlaceAt(d._ball->body(), at.ball.x, at.ball.z, 2);
    run.world().RunFrame(MatchWorld::FRAME);
  }
}

TEST(TwoPlayers, TheSharedCameraKeepsBothPlayersCarsAndTheBallInView) {
  MatchWorld run(12, MatchWorld::Presented{});
  Tovi::Gameplay_Driving& d = StartVersusPlay(run);
  EXPECT_GT(d._gameplayCamera->maxDistance, 0) << "the play camera's pull-out limit holds for two players too";
  const vb::Camera& camera = *vb::Camera::main();
  // All rows run in one match, so the camera comes to each placement from the one before it and
  // has to find its framing again.
  for (const Placement& row : PLACEMENTS) {
    SCOPED_TRACE(row.what);
    HoldAt(run, d, row);
    EXPECT_LE(EdgeFraction(camera, d._userCar->transform().position()), 1) << "the first player's car";
    // Beyond the pull-out limit the camera gives up the second car and the ball but has to keep
    // the first player's car, which is why that check stands above this line.
    if (!row.withinLimit) continue;
    EXPECT_LE(EdgeFraction(camera, d._secondPlayerCar->transform().position()), 1) << "the second player's car";
    EXPECT_LE(EdgeFraction(camera, d._ball->transform().position()), 1) << "the ball";
  }
}

TEST(TwoPlayers, SplitViewsEachKeepTheirPlayersCarAndTheBall) {
  for (const Tovi::eSplitScreen layout : {Tovi::eSplitScreen::SideBySide, Tovi::eSplitScreen::Stacked}) {
    SCOPED_TRACE(Tovi::SplitScreen::TextKey(layout));
    // The size is fixed before the world is built, so both layouts divide the same 16:9 screen.
    vb::Screen::SetSize(1280, 720);
    MatchWorld run(12, MatchWorld::Presented{});
    Tovi::SplitScreen::Store(layout);
    // Looked up on each call, because the kick-off check needs it before `split` exists in this
    // test.
    const auto secondBrain = [&run] {
      return run.world().FindFirst<Tovi::SplitScreen>()->_secondView->GetComponent<vb::CameraBrain>();
    };
    Tovi::Gameplay_Driving& d = StartVersusPlay(run, [&] {
      EXPECT_TRUE(run.world().FindFirst<Tovi::SplitScreen>()->isSplit()) << "split from the opening faceoff";
      EXPECT_EQ(secondBrain()->activeVirtualCamera(), run.director()->_faceoffCamera.get()) << "the faceoff shows in both views";
    });
    const Tovi::SplitScreen& split = *run.world().FindFirst<Tovi::SplitScreen>();
    ASSERT_TRUE(split.isSplit());
    const vb::Camera& first = *vb::Camera::main();
    const vb::Camera& second = *split._secondView;
    ASSERT_TRUE(second.isActiveAndEnabled());
    EXPECT_FALSE(first.pixelRect().Overlaps(second.pixelRect())) << "two views side by side or one above the other";
    vb::Vec3 corners[4];
    vb::RectTransform::On(*run.ui()->_scoreboardObj).GetWorldCorners(corners);
    const vb::Rect board{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    // An empty rectangle overlaps nothing, so the two checks below would pass for a panel that was
    // not laid out. The height rules that out.
    ASSERT_GT(board.height, 20);
    EXPECT_FALSE(board.Overlaps(first.pixelRect())) << "the score panel covers neither view";
    EXPECT_FALSE(board.Overlaps(second.pixelRect()));
    for (const Placement& row : PLACEMENTS) {
      SCOPED_TRACE(row.what);
      HoldAt(run, d, row);
      EXPECT_LE(EdgeFraction(first, d._userCar->transform().position()), 1) << "the first player's car in the first view";
      EXPECT_LE(EdgeFraction(second, d._secondPlayerCar->transform().position()), 1) << "the second player's car in the second";
      // The flag covers both views at once: each has its own car to keep, and the ball is let go
      // in such a row.
      if (!row.ballWithinLimit) continue;
      EXPECT_LE(EdgeFraction(first, d._ball->transform().position()), 1) << "the ball in the first view";
      EXPECT_LE(EdgeFraction(second, d._ball->transform().position()), 1) << "the ball in the second view";
    }
    EXPECT_EQ(secondBrain()->activeVirtualCamera(), split._secondPlayCamera.get());
    // Player one's ball cam turns the first view only, and so only player one's controls.
    Tovi::BallCam::Toggle();
    run.RunFor(0.1);
    // The cars are still near the last placement, with player one at (-10, -46) and the ball at
    // (0, 8). The line between them is about 10.5 degrees off the pitch's long axis, well past the
    // 5 asked for.
    EXPECT_GT(std::abs(d.viewHeading(0)), 5) << "player one drives by the ball cam, behind the car towards the ball";
    EXPECT_NEAR(d.viewHeading(1), split._secondPlayCamera->heading(), 1e-4f) << "player two by the second view";
    // Turned off again, so the faceoff below takes over from the ordinary play camera.
    Tovi::BallCam::Toggle();
    d.DoFaceoff(false);
    run.RunFor(0.1);
    EXPECT_EQ(d._mainCamBrain->activeVirtualCamera(), d._faceoffCamera.get());
    EXPECT_EQ(secondBrain()->activeVirtualCamera(), d._faceoffCamera.get()) << "a faceoff shows in both views";
    EXPECT_TRUE(split.isSplit());
    d.LeaveMatch();
    run.RunFor(0.1);
    EXPECT_FALSE(split.isSplit()) << "the menus and the result show in one view";
    // Camera rectangles are fractions of the screen, so this is the first view back at full size.
    EXPECT_EQ(first.rect, vb::Rect(0, 0, 1, 1));
    EXPECT_FALSE(second.entity().activeInHierarchy());
  }
}

TEST(TwoPlayers, WithOnePlayerTheSplitScreenSettingChangesNothing) {
  MatchWorld run(12, MatchWorld::Presented{});
  // Stored before the match starts, so a split would have had every chance to appear by the checks
  // below.
  Tovi::SplitScreen::Store(Tovi::eSplitScreen::Stacked);
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.PlayUntilKickOff());
  run.RunFor(3.5);
  const Tovi::SplitScreen& split = *run.world().FindFirst<Tovi::SplitScreen>();
  EXPECT_FALSE(split.isSplit());
  EXPECT_EQ(vb::Camera::main()->rect, vb::Rect(0, 0, 1, 1));
  // The second view's camera exists with one player too; it is its inactive entity that keeps it
  // from drawing.
  EXPECT_FALSE(split._secondView->entity().activeInHierarchy());
}

} // namespace
