#include "engine/core/Log.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyboardFeeder.h"
#include "engine/input/UiInput.h"
#include "engine/physics/Physics.h"
#include "game/cars/CarRepulsor.h"
#include "tests/game/cars/CarRig.h"

#include <cmath>

namespace Tovi::test {
namespace {

using CarDriving = CarRig;

/// A device holding one frame's state (after a frame at rest, so presses read as held).
vb::InputDevice Device(const vb::InputState& state) {
  vb::InputDevice device;
  device.Update(state);
  return device;
}

TEST_F(CarDriving, TheTwoButtonsTurnOrBurstAndTheCarAlwaysDrives) {
  struct Row {
    bool left, right;
    float turn;
    bool burst;
  };
  const Row rows[] = {{false, false, 0, false}, {true, false, -1, false}, {false, true, 1, false}, {true, true, 0, true}};
  Car& car = MakeCar();
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.left << row.right);
    vb::InputState state;
    if (row.left) state.Hold(vb::InputControl::LeftTrigger);
    if (row.right) state.Hold(vb::InputControl::RightTrigger);
    vb::LogCapture log;
    car.SteerFromInput(Device(state), true, 0.02f);
    EXPECT_EQ(car._command.steering, eSteering::ByTurn);
    EXPECT_EQ(car._command.turn, row.turn);
    EXPECT_EQ(car._command.burst, row.burst);
    EXPECT_EQ(car._command.throttle, 1);
    EXPECT_EQ(log.Contains("Bursting!"), row.burst);
  }
}

TEST_F(CarDriving, TheStickAimsTenUnitsOutAndBurstsOnceLinedUpLongEnough) {
  Car& car = MakeCar({3, 0, 1});
  vb::InputState ahead;
  ahead.leftStick = {0, 1};
  // 0.1-s frames: the straight time passes 0.38 s in the fourth one.
  const bool wantBurst[] = {false, false, false, true, true};
  for (bool want : wantBurst) {
    car.SteerFromInput(Device(ahead), false, 0.1f);
    EXPECT_EQ(car._command.burst, want);
    EXPECT_EQ(car._command.throttle, 1);
    EXPECT_EQ(car._command.steering, eSteering::TowardsPoint);
  }
  EXPECT_EQ(car._command.aimPoint, vb::Vec3(3, 0, 11));

  vb::InputState right;
  right.leftStick = {1, 0};
  car.SteerFromInput(Device(right), false, 0.1f);
  EXPECT_EQ(car._command.aimPoint, vb::Vec3(13, 0, 1));
  EXPECT_EQ(car._timeDrivingStraight, 0) << "turned away";
  EXPECT_FALSE(car._command.burst);

  car.SteerFromInput(Device({}), false, 0.1f);
  EXPECT_EQ(car._command.throttle, 0) << "released: the car coasts";
  EXPECT_EQ(car._command.steering, eSteering::ByTurn) << "and turns by nothing";
  EXPECT_EQ(car._command.turn, 0);
  EXPECT_EQ(car._command.aimPoint, vb::Vec3(3, 0, 11)) << "aims straight ahead";
}

TEST_F(CarDriving, TheStickAndTheKeysPointThroughTheViewHeading) {
  // Screen up runs along the view's heading, screen right a quarter turn clockwise from it.
  struct Row {
    float heading;
    vb::Vec2 stick;
    int key; ///< an SDL scancode fed to the real keyboard feeder instead of the stick (0: the stick)
    vb::Vec3 aim;
  };
  constexpr int UP = 82, RIGHT = 79; // SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT
  const Row rows[] = {
      {0, {0, 1}, 0, {0, 0, 10}},    {0, {1, 0}, 0, {10, 0, 0}},    {90, {0, 1}, 0, {10, 0, 0}}, {90, {1, 0}, 0, {0, 0, -10}},
      {180, {0, 1}, 0, {0, 0, -10}}, {180, {-1, 0}, 0, {10, 0, 0}}, {0, {}, UP, {0, 0, 10}},     {90, {}, UP, {10, 0, 0}},
      {180, {}, RIGHT, {-10, 0, 0}}, {-90, {}, RIGHT, {0, 0, 10}},
  };
  Car& car = MakeCar();
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.heading << " " << row.stick << " key " << row.key);
    vb::InputState state;
    state.leftStick = row.stick;
    if (row.key != 0) {
      vb::KeyboardFeeder keys;
      vb::UiInput ui;
      keys.KeyDown(row.key, false, ui);
      keys.Advance(1); // fully ramped
      state = keys.state();
    }
    car.SteerFromInput(Device(state), false, 0.02f, row.heading);
    const vb::Vec3 aim = car._command.aimPoint - car.transform().position();
    EXPECT_NEAR(vb::Vec3::Distance(aim, row.aim), 0, 1e-3f) << aim;
  }
}

TEST_F(CarDriving, SteeringTowardsAPointTurnsFullyFromTenDegreesOff) {
  struct Row {
    float stickDegrees; ///< the stick's heading; the car faces 0
    float wantFraction; ///< of the full rotate force, signed (right positive)
  };
  const Row rows[] = {{90, 1}, {10, 1}, {5, 0.5f}, {-30, -1}, {0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stickDegrees);
    Car& car = MakeCar();
    car._rotateForce = 50;
    car._command.throttle = 0;
    const float radians = row.stickDegrees * 3.14159265f / 180;
    Play("0 stick " + std::to_string(std::sin(radians)) + " " + std::to_string(std::cos(radians)));
    Step(); // this frame's steering sets the requests...
    car.body()->SetAngularVelocity(vb::Vec3::zero());
    Step(); // ...which the next step turns into torque
    EXPECT_NEAR(car.body()->angularVelocity().y, row.wantFraction * 50 * 0.02f, 0.02f);
    vb::Destroy(car.entity());
    Step();
  }
}

TEST_F(CarDriving, ButtonModeDrivesToTopSpeedAndOneButtonTurnsRight) {
  Director(eControlMode::Buttons);
  Car& car = MakeCar();
  car._accelRate = 20;
  car._maxSpeed = 10;
  car._rotateForce = 3;
  Step(40);
  EXPECT_NEAR(car._speed, 10, 20 * 0.02f + 0.01f) << "pushes up to the cap, not past one step's gain";
  EXPECT_NEAR(car.body()->angularVelocity().y, 0, 1e-4f);
  Play("0 press right_trigger");
  Step(2);
  const float before = car.body()->angularVelocity().y;
  Step();
  EXPECT_NEAR(car.body()->angularVelocity().y - before, 3 * 0.02f, 1e-3f) << "full rotate force, to the right";
}

TEST_F(CarDriving, BothButtonsBurstEveryFrameUpToTheBurstCap) {
  Director(eControlMode::Buttons);
  Car& car = MakeCar({}, 5);
  car._accelRate = 10;
  car._burstAccelRate = 100;
  car._maxBurstSpeed = 7;
  Play("0 press left_trigger\n0 press right_trigger");
  Step(2);
  const float before = car._speed;
  Step();
  EXPECT_NEAR(car._speed - before, 100 * 0.02f, 0.01f) << "burst acceleration whatever the mass, no drive on top";
  Step(10);
  EXPECT_LT(car._speed, 7 + 100 * 0.02f + 0.01f) << "nothing more at the cap";
  EXPECT_NEAR(car.body()->angularVelocity().y, 0, 1e-4f) << "no turning while bursting";
}

TEST_F(CarDriving, SidewaysSlideIsCutAndPartlyTurnedIntoForwardSpeed) {
  Car& car = MakeCar();
  car._lateralFrictionScale = 0.9f;
  Step();
  car.body()->SetVelocity({10, 0, 0});
  Step();
  const vb::Vec3 v = LocalVelocity(car);
  EXPECT_NEAR(v.x, 9, 1e-3f);
  EXPECT_NEAR(v.z, 0.3f, 1e-3f);
  EXPECT_NEAR(car._speed, 0.3f, 1e-3f);
}

TEST_F(CarDriving, APlacedCarWaitsBeforeItDrivesAndAWallPushesItOff) {
  Director(eControlMode::Buttons);
  Car& car = MakeCar({0, 0, 0});
  car._accelRate = 30;
  car._maxSpeed = 12;
  vb::Entity& spot = vb::Entity::Create("Spot");
  spot.transform().SetPosition({0, 0, -6});
  Step();
  car.SetToPosition(spot.transform());
  Step(14); // 0.28 s
  EXPECT_NEAR(car._speed, 0, 1e-4f) << "no drive inside the 0.3-s window";
  EXPECT_EQ(car.transform().position(), vb::Vec3(0, 0, -6));
  Step(3);
  EXPECT_GT(car._speed, 0.5f);

  vb::Entity& wall = vb::Entity::Create("Wall");
  wall.transform().SetPosition({0, 1, 6});
  wall.AddComponent<vb::BoxCollider>().SetSize({20, 3, 1});
  Step(60);
  EXPECT_GT(car._canAccelTime, vb::Time::timeAsDouble()) << "still touching: no drive";
  EXPECT_LT(car.transform().position().z, 6 - 0.5f - 2 + 0.2f) << "not through the wall";
  EXPECT_LT(LocalVelocity(car).z, 5) << "pushed back off the wall instead of driving into it";
}

TEST_F(CarDriving, ARepulsorPushesACarAlongItsOwnAxis) {
  Car& car = MakeCar({0, 0, 0});
  vb::Entity& volume = vb::Entity::Create("Repulsor");
  volume.transform().SetPosition({0, 1, 0});
  auto& trigger = volume.AddComponent<vb::BoxCollider>();
  trigger.SetSize({10, 4, 10});
  trigger.SetIsTrigger(true);
  volume.AddComponent<CarRepulsor>()._strength = 10;
  Step(5);
  const float before = LocalVelocity(car).z;
  Step();
  EXPECT_NEAR(LocalVelocity(car).z - before, 10 * 0.02f * 0.02f, 1e-4f);
}

} // namespace
} // namespace Tovi::test
