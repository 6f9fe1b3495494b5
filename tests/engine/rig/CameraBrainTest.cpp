#include "engine/rig/CameraBrain.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/rig/VirtualCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace vb {
namespace {

struct Pose {
  Vec3 position;
  Vec3 euler;
  float fov;
};

const Pose POSE_A{{0, 2, -10}, {10, 0, 0}, 40};
const Pose POSE_B{{10, 6, 0}, {0, 90, 0}, 80};

// A world with a screen camera and its brain.
struct Rig {
  Rig() { Screen::SetSize(1280, 720); }

  VirtualCamera& MakeVirtual(const char* name, const Pose& pose, int priority = 10, bool active = true) {
    Entity& entity = Entity::Create(name);
    entity.transform().SetPositionAndRotation(pose.position, Quat::Euler(pose.euler));
    auto& vcam = entity.AddComponent<VirtualCamera>();
    vcam.fieldOfView = pose.fov;
    vcam.priority = priority;
    entity.SetActive(active);
    return vcam;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(0.02);
  }

  CameraState shown() const { return {screen.transform().position(), screen.transform().rotation(), camera.fieldOfView}; }

  World world;
  Entity& screen = Entity::Create("Screen");
  Camera& camera = screen.AddComponent<Camera>();
  CameraBrain& brain = screen.AddComponent<CameraBrain>();
};

void Switch(VirtualCamera& from, VirtualCamera& to) {
  from.entity().SetActive(false);
  to.entity().SetActive(true);
}

void ExpectSame(const CameraState& shown, const CameraState& expected) {
  EXPECT_NEAR(Vec3::Distance(shown.position, expected.position), 0, 2e-3f);
  EXPECT_NEAR(Quat::Angle(shown.rotation, expected.rotation), 0, 0.1f);
  EXPECT_NEAR(shown.fieldOfView, expected.fieldOfView, 2e-2f);
}

class CameraBrainTest : public ::testing::Test, public Rig {};

TEST(CameraBrainBlendTest, BlendsEasedFromTheOldViewToTheNewOne) {
  struct Row {
    float blendTime;
    int framesAfterSwitch;
    float fraction; ///< of the way from the old view to the new one
    bool blending;
  };
  const Row rows[] = {
      {1, 0, 0, true},             // start: the old view
      {1, 10, 0.104f, true},       // a fifth of the time: eased in (3t^2 - 2t^3)
      {1, 25, 0.5f, true},         // middle
      {1, 40, 0.896f, true},       // eased out
      {1, 51, 1, false},           // end: the new view, blend over
      {0.5f, 12, 0.470016f, true}, // a blend time changed at run time
      {0, 0, 1, false},            // no blend time: a cut
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "blend " << row.blendTime << " s, frame " << row.framesAfterSwitch);
    Rig rig;
    VirtualCamera& first = rig.MakeVirtual("A", POSE_A);
    VirtualCamera& second = rig.MakeVirtual("B", POSE_B, 10, false);
    rig.Frames(1);
    ASSERT_EQ(rig.brain.activeVirtualCamera(), &first);
    rig.brain.defaultBlendTime = row.blendTime;
    Switch(first, second);
    rig.Frames(row.framesAfterSwitch + 1);
    ExpectSame(rig.shown(), CameraState::Lerp(first.state(), second.state(), row.fraction));
    EXPECT_EQ(rig.brain.isBlending(), row.blending);
    EXPECT_EQ(rig.brain.activeVirtualCamera(), &second);
  }
}

TEST_F(CameraBrainTest, TheFirstLiveCameraIsShownAtOnce) {
  VirtualCamera& first = MakeVirtual("A", POSE_A);
  Frames(1);
  ExpectSame(shown(), first.state());
  EXPECT_FALSE(brain.isBlending());
}

TEST_F(CameraBrainTest, ASwitchDuringABlendStartsFromWhatIsOnScreen) {
  VirtualCamera& first = MakeVirtual("A", POSE_A);
  VirtualCamera& second = MakeVirtual("B", POSE_B, 10, false);
  Frames(1);
  Switch(first, second);
  Frames(20);
  const CameraState midway = shown();
  Switch(second, first);
  Frames(1);
  ExpectSame(shown(), midway);
  Frames(60);
  ExpectSame(shown(), first.state());
}

TEST_F(CameraBrainTest, LiveIsTheHighestPriorityAmongActiveThenTheLatestActivated) {
  VirtualCamera& low = MakeVirtual("Low", POSE_A, 5);
  VirtualCamera& high = MakeVirtual("High", POSE_B, 20);
  VirtualCamera& tie = MakeVirtual("Tie", POSE_A, 5, false);
  struct Step {
    const char* what;
    std::function<void()> act;
    VirtualCamera* live;
  };
  const Step steps[] = {
      {"both active", [] {}, &high},
      {"high deactivated", [&] { high.entity().SetActive(false); }, &low},
      {"an equal one activated later", [&] { tie.entity().SetActive(true); }, &tie},
      {"the first one re-activated", [&] { low.entity().SetActive(false), low.entity().SetActive(true); }, &low},
      {"its component disabled", [&] { low.SetEnabled(false); }, &tie},
      {"high back", [&] { high.entity().SetActive(true); }, &high},
      {"none active", [&] { high.entity().SetActive(false), tie.entity().SetActive(false); }, nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Frames(1);
    EXPECT_EQ(brain.activeVirtualCamera(), step.live);
  }
}

TEST_F(CameraBrainTest, WithNoLiveCameraTheScreenCameraStays) {
  VirtualCamera& first = MakeVirtual("A", POSE_A);
  Frames(1);
  first.entity().SetActive(false);
  Frames(5);
  ExpectSame(shown(), first.state());
  EXPECT_FALSE(brain.isBlending());
}

TEST_F(CameraBrainTest, FollowsAndLooksAtItsTargetsWithTheFramingOffset) {
  Entity& car = Entity::Create("Car");
  Entity& ball = Entity::Create("Ball");
  VirtualCamera& vcam = MakeVirtual("Chase", POSE_A);
  vcam.follow = &car.transform();
  vcam.lookAt = &ball.transform();
  vcam.followOffset = {0, 3, -6};
  vcam.framingOffset = {0, 1, 0};
  for (const Vec3& carAt : {Vec3(0, 0, 0), Vec3(5, 0, 20), Vec3(-30, 0, 4)}) {
    SCOPED_TRACE(::testing::PrintToString(carAt));
    car.transform().SetPosition(carAt);
    ball.transform().SetPosition(carAt + Vec3(4, 0, 8));
    Frames(1);
    const Vec3 eye = carAt + Vec3(0, 3, -6);
    EXPECT_EQ(screen.transform().position(), eye);
    const Vec3 aim = (carAt + Vec3(4, 1, 8) - eye).normalized();
    EXPECT_NEAR(Vec3::Angle(screen.transform().forward(), aim), 0, 0.05f);
    EXPECT_NEAR(screen.transform().right().y, 0, 1e-4f); // no roll: world up stays up
  }
}

TEST_F(CameraBrainTest, DampingClosesTheGapGradually) {
  Entity& car = Entity::Create("Car");
  VirtualCamera& vcam = MakeVirtual("Chase", POSE_A);
  vcam.follow = &car.transform();
  vcam.followOffset = {0, 0, -10};
  vcam.damping = 0.5f;
  Frames(1);
  EXPECT_EQ(screen.transform().position(), Vec3(0, 0, -10)); // placed at once when it goes live
  car.transform().SetPosition({10, 0, 0});
  Frames(1);
  // One 0.02-s frame closes 1 - e^(-0.04) of the 10-unit gap.
  EXPECT_NEAR(screen.transform().position().x, 10 * (1 - std::exp(-0.04f)), 1e-3f);
  Frames(400);
  EXPECT_NEAR(screen.transform().position().x, 10, 1e-3f);
}

/// Moves its entity steadily in each physics step and records the step, as a body does.
class Stepper : public Component {
protected:
  void FixedUpdate() override {
    const Vec3 from = transform().position();
    transform().SetPosition(from + Vec3(6, 0, 0) * Time::fixedDeltaTime());
    transform().RecordStepMotion(from, transform().rotation(), Time::timeAsDouble());
  }
};

TEST_F(CameraBrainTest, AFollowingCameraMovesEvenlyWithADrawnBody) {
  Entity& car = Entity::Create("Car");
  car.AddComponent<Stepper>();
  VirtualCamera& vcam = MakeVirtual("Chase", POSE_A);
  vcam.follow = &car.transform();
  vcam.followOffset = {0, 3, -6};
  std::vector<float> xs;
  for (int frame = 0; frame < 30; ++frame) {
    world.RunFrame(1.0 / 60); // one frame in six has no step
    xs.push_back(screen.transform().position().x);
  }
  for (size_t i = 2; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 0.1f, 1e-4f) << "frame " << i;
}

TEST(CameraBrainChannelTest, EachBrainShowsTheCamerasOfItsChannel) {
  struct Row {
    uint32_t firstChannels, secondChannels; ///< of the two virtual cameras (the second outranks the first)
    uint32_t brainChannel;
    int shown; ///< 0 none, 1 the first camera, 2 the second
  };
  const Row rows[] = {
      {1, 1, 1, 2}, {1, 2, 1, 1}, {1, 2, 2, 2}, {1, 3, 1, 2}, {2, 2, 1, 0}, {3, 1, 2, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.firstChannels << " " << row.secondChannels << " brain " << row.brainChannel);
    Rig rig;
    VirtualCamera& first = rig.MakeVirtual("First", POSE_A, 10);
    VirtualCamera& second = rig.MakeVirtual("Second", POSE_B, 20);
    first.channels = row.firstChannels;
    second.channels = row.secondChannels;
    rig.brain.channel = row.brainChannel;
    rig.Frames(1);
    const VirtualCamera* expected = row.shown == 1 ? &first : row.shown == 2 ? &second : nullptr;
    EXPECT_EQ(rig.brain.activeVirtualCamera(), expected);
  }
}

TEST_F(CameraBrainTest, ACameraTwoBrainsShowMovesOnceAFrame) {
  Entity& car = Entity::Create("Car");
  VirtualCamera& vcam = MakeVirtual("Chase", POSE_A);
  vcam.follow = &car.transform();
  vcam.followOffset = {0, 0, -10};
  vcam.damping = 0.5f;
  vcam.channels = 3;
  Entity& other = Entity::Create("Other Screen");
  other.AddComponent<Camera>().rect = {0, 0, 0.5f, 1};
  CameraBrain& otherBrain = other.AddComponent<CameraBrain>();
  otherBrain.channel = 2;
  Frames(1);
  car.transform().SetPosition({10, 0, 0});
  Frames(1);
  EXPECT_EQ(otherBrain.activeVirtualCamera(), &vcam);
  EXPECT_NEAR(vcam.transform().position().x, 10 * (1 - std::exp(-0.04f)), 1e-3f) << "one frame's damping, not two";
  EXPECT_EQ(other.transform().position(), screen.transform().position());
}

} // namespace
} // namespace vb
