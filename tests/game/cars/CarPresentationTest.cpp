#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/cars/BurstLooks.h"
#include "game/match/MatchPresenter.h"
#include "game/match/ReplayBuffer.h"
#include "tests/game/cars/CarRig.h"

#include <cmath>
#include <utility>

namespace Tovi::test {
namespace {

/// A car that slides sideways on demand: full slide kept each step, so only the test decides when it ends.
class CarPresentation : public CarRig {
protected:
  Car& SlidingCar() {
    Car& car = MakeCar();
    car._lateralFrictionScale = 1;
    car._tireScreechTriggerAmt = 0.5f;
    Step(); // the first frame sets the car up
    return car;
  }
  static void Slide(Car& car, float sideways) { car.body()->SetVelocity(car.transform().right() * sideways); }
  static bool Active(Car& car, int tire) { return car._skidPos[static_cast<size_t>(tire)]->entity().activeSelf(); }

  /// Both buttons held for 0.3 s: a burst in the two-button mode.
  static constexpr const char* BURST_SCRIPT = "0 press left_trigger\n0 press right_trigger\n0.3 release left_trigger";

  /// A player's car in the two-button mode with one burst trail behind it, and a sound manager with a roar.
  Car& BurstReadyCar() {
    Director(eControlMode::Buttons);
    Sound()._sfxBurst = Clip("roar", 1);
    Car& car = MakeCar();
    vb::Entity& holder = vb::Entity::Create("Trail", &car.transform());
    holder.transform().SetLocalPosition({0, 0.5f, -2});
    auto& trail = holder.AddComponent<vb::TrailRenderer>();
    trail.emitting = false;
    car._burstTrails.emplace_back(trail);
    return car;
  }
};

TEST_F(CarPresentation, ASlideLaysOneMarkPerRearTyreAndLeavesThemBehindWhenItEnds) {
  Car& car = SlidingCar();
  EXPECT_FALSE(Active(car, 2)) << "anchors rest inactive";
  Slide(car, 3);
  Step(5);
  ASSERT_EQ(car.looks()->_activeSkids.size(), 2u) << "one mark per rear tyre, started once";
  const vb::Ref<vb::Entity> first = car.looks()->_activeSkids[0];
  EXPECT_EQ(first->transform().parent(), car._skidPos[2].get()) << "follows its tyre";
  EXPECT_TRUE(Active(car, 2) && Active(car, 3));
  EXPECT_FALSE(Active(car, 0)) << "front anchors are never used";

  Slide(car, 0);
  Step();
  EXPECT_TRUE(car.looks()->_activeSkids.empty());
  ASSERT_TRUE(first) << "a finished mark stays in the world";
  EXPECT_EQ(first->transform().parent(), nullptr);
  EXPECT_FALSE(Active(car, 2) || Active(car, 3));

  Slide(car, -3);
  Step();
  EXPECT_EQ(car.looks()->_activeSkids.size(), 2u) << "a new slide, two new marks";
  EXPECT_NE(car.looks()->_activeSkids[0], first);

  vb::Entity& spot = vb::Entity::Create("Spot");
  car.SetToPosition(spot.transform());
  EXPECT_TRUE(car.looks()->_activeSkids.empty());
  Step();
  EXPECT_TRUE(first) << "marks already left behind are not the car's to remove";
}

TEST_F(CarPresentation, ScreechPlaysOncePerHalfClipEvenWithoutAnchorsAndSetsItsTimerWithSoundOff) {
  struct Row {
    bool sfxOn;
    bool anchors;
  };
  for (const Row& row : {Row{true, true}, Row{true, false}, Row{false, true}}) {
    SCOPED_TRACE(testing::Message() << row.sfxOn << row.anchors);
    SoundManager& sound = Sound();
    Step();
    sound.SetSfxOn(row.sfxOn);
    Car& car = SlidingCar();
    if (!row.anchors) car._skidPos.clear();
    Slide(car, 2);
    Step();
    EXPECT_NEAR(car.looks()->_tireScreechTimeout, 0.4f, 0.021f) << "half the 0.8-s clip";
    EXPECT_EQ(car.looks()->_tireScreechSource->isPlaying(), row.sfxOn);
    EXPECT_EQ(car.looks()->_activeSkids.size(), row.anchors ? 2u : 0u);
    Step(10);
    EXPECT_NEAR(car.looks()->_tireScreechTimeout, 0.2f, 0.021f) << "counts down, no new screech meanwhile";
    vb::Destroy(car.entity());
    vb::Destroy(sound.entity());
    Step();
  }
}

TEST_F(CarPresentation, WheelsSteeringWheelAndBodyFollowTheYawRateAndTheSlide) {
  Car& car = SlidingCar();
  const vb::Vec3 rest = car._steeringWheelLocalEulers;
  car.body()->SetAngularVelocity({0, 2, 0});
  Slide(car, 10);
  Step();
  const vb::Quat wantWheel = vb::Quat::Euler(vb::Vec3{0, 0, 20} * 2);
  for (int i = 0; i < 2; ++i) EXPECT_LT(vb::Quat::Angle(car._tires[static_cast<size_t>(i)]->localRotation(), wantWheel), 0.1f);
  EXPECT_EQ(car._tires[2]->localRotation(), vb::Quat::identity()) << "rear wheels do not steer";
  EXPECT_LT(vb::Quat::Angle(car._steeringWheelCenter->localRotation(), vb::Quat::Euler(rest - vb::Vec3{0, 0, 30})), 0.1f);
  const float roll = car._bodyObj->transform().localEulerAngles().z;
  EXPECT_NEAR(roll > 180 ? roll - 360 : roll, -3, 0.05f) << "full roll from a slide of 10";
}

TEST_F(CarPresentation, FlamesRunExactlyWhileABurstIsAsked) {
  Director(eControlMode::Buttons);
  Car& car = MakeCar();
  vb::Entity& flame = vb::Entity::Create("Flame", &car.transform());
  auto& ps = flame.AddComponent<vb::ParticleSystem>();
  ps.playOnAwake = false;
  car._burstFx.emplace_back(ps);
  Step();
  EXPECT_FALSE(ps.isPlaying());
  Play("0 press left_trigger\n0 press right_trigger\n0.2 release left_trigger");
  Step(2);
  EXPECT_TRUE(ps.isPlaying());
  Step(10);
  EXPECT_FALSE(ps.isPlaying());
}

TEST(BurstLooks, GrowWithSpeedFromAStandingStartToTheTopSpeed) {
  constexpr float TOP = 40;
  const std::pair<float, float> rows[] = {{-5, 0}, {0, 0}, {10, 0.25f}, {30, 0.75f}, {40, 1}, {65, 1}}; // speed, strength
  BurstLooks previous = BurstLooks::At(rows[0].first, TOP);
  for (const auto& [speed, strength] : rows) {
    SCOPED_TRACE(speed);
    const BurstLooks looks = BurstLooks::At(speed, TOP);
    EXPECT_FLOAT_EQ(looks.strength, strength);
    const std::pair<float, float> grown[] = {{looks.trailWidth, previous.trailWidth},
                                             {looks.trailAlpha, previous.trailAlpha},
                                             {looks.trailSecs, previous.trailSecs},
                                             {looks.volume, previous.volume},
                                             {looks.pitch, previous.pitch}};
    for (const auto& [now, before] : grown) {
      EXPECT_GT(now, 0);
      if (looks.strength > previous.strength)
        EXPECT_GT(now, before) << "a faster car shows and sounds a bigger burst";
      else
        EXPECT_EQ(now, before);
    }
    previous = looks;
  }
  EXPECT_EQ(BurstLooks::At(20, 0).strength, 0) << "a car without a burst speed shows the smallest";
}

TEST_F(CarPresentation, ABurstLaysItsTrailAndRoarsWhileItLasts) {
  Car& car = BurstReadyCar();
  vb::TrailRenderer& trail = *car._burstTrails[0];
  Step();
  const vb::AudioSource* roar = car.looks()->_burstSource.get();
  ASSERT_TRUE(roar);
  Play(BURST_SCRIPT);
  Step(3);
  EXPECT_TRUE(trail.emitting);
  EXPECT_TRUE(roar->isPlaying());
  EXPECT_EQ(roar->clip()->name(), "roar");
  const float earlyPitch = roar->pitch(), earlyWidth = trail.width;
  Step(8);
  EXPECT_GT(trail.positionCount(), 3);
  EXPECT_GT(roar->pitch(), earlyPitch) << "the roar rises as the car gathers speed";
  EXPECT_GT(trail.width, earlyWidth);
  Step(10);
  EXPECT_FALSE(trail.emitting);
  EXPECT_FALSE(roar->isPlaying());
  EXPECT_GT(trail.positionCount(), 1) << "the trail fades where it was laid";

  car.SetToPosition(car.transform());
  EXPECT_EQ(trail.positionCount(), 0) << "a placed car leaves no trail across the pitch";

  Play("0 press left_trigger\n0 press right_trigger\n1 release left_trigger"); // past the placement's no-drive window
  Step(25);
  ASSERT_GT(trail.positionCount(), 1);
  car.looks()->ShowReplayed(ReplayCar{}, 0.02f);
  Step();
  EXPECT_EQ(trail.positionCount(), 0) << "a replay draws no trail along its path";
  EXPECT_FALSE(roar->isPlaying());
}

TEST_F(CarPresentation, ABurstInAWorldWithoutAViewLaysAndPlaysNothing) {
  world.SetHasView(false);
  Car& car = BurstReadyCar();
  Play(BURST_SCRIPT);
  Step(12);
  EXPECT_GT(car._speed, 5) << "the burst still drives";
  EXPECT_EQ(car._burstTrails[0]->positionCount(), 0);
  for (const vb::AudioSource* source : vb::World::Current().FindAll<vb::AudioSource>()) EXPECT_FALSE(source->isPlaying());
}

TEST_F(CarPresentation, AReplayedCarWearsItsRecordedWheelsBodyAndFlamesOverFrozenTimeThenTheLiveLooksComeBack) {
  Car& car = SlidingCar();
  vb::Entity& flame = vb::Entity::Create("Flame", &car.transform());
  auto& ps = flame.AddComponent<vb::ParticleSystem>();
  ps.playOnAwake = false;
  ps.rateOverTime = 50;
  car._burstFx.emplace_back(ps);
  Slide(car, 3);
  Step(2);
  ASSERT_EQ(car.looks()->_activeSkids.size(), 2u);
  ReplayCar shown;
  car.looks()->Capture(shown);
  EXPECT_FALSE(shown.burst);
  shown.tires[0] = vb::Quat::Euler(90, 0, 0);
  shown.body = vb::Quat::Euler(0, 0, 4);
  shown.burst = true;
  vb::Time::SetTimeScale(0); // a replay holds game time
  for (int frame = 0; frame < 5; ++frame) {
    car.looks()->ShowReplayed(shown, 0.05f);
    Step();
  }
  EXPECT_TRUE(car.looks()->_activeSkids.empty()) << "no mark traces the replayed path";
  EXPECT_LT(vb::Quat::Angle(car._tires[0]->localRotation(), shown.tires[0]), 0.01f) << "the live looks keep off";
  EXPECT_LT(vb::Quat::Angle(car._bodyObj->transform().localRotation(), shown.body), 0.01f);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_GT(ps.particleCount(), 5) << "the flames burn on real time";
  car.looks()->Capture(shown);
  EXPECT_TRUE(shown.burst) << "what it shows is what a recording keeps";

  car.looks()->EndReplay();
  vb::Time::SetTimeScale(1);
  Step();
  EXPECT_FALSE(ps.isPlaying()) << "no burst asked";
  EXPECT_GT(vb::Quat::Angle(car._tires[0]->localRotation(), shown.tires[0]), 1.0f) << "posed from the car again";
  EXPECT_EQ(car.looks()->_activeSkids.size(), 2u) << "still sliding: marks again";
}

TEST_F(CarPresentation, TheMenusParkTheCarStillLevelClearAndInItsOwnColour) {
  Car& car = SlidingCar();
  car.transform().SetPosition({4, 0, 9});
  car.InitForFe();
  vb::Entity& arrow = vb::Entity::Create("Arrow", &car.transform());
  car._aimArrow = arrow.transform();
  car.SetColor({1, 0, 0, 1});
  car.body()->SetAngularVelocity({0, 3, 0});
  Slide(car, 8);
  Step(5);
  ASSERT_FALSE(car.looks()->_activeSkids.empty());
  const vb::Ref<vb::Entity> mark = car.looks()->_activeSkids[0];

  car.ResetForFE();
  Step();
  EXPECT_EQ(car.transform().position(), vb::Vec3(4, 0, 9));
  EXPECT_EQ(car.body()->velocity(), vb::Vec3::zero());
  EXPECT_FALSE(car.enabled());
  EXPECT_FALSE(arrow.activeSelf());
  EXPECT_FALSE(mark) << "marks being laid are removed";
  EXPECT_NEAR(car._bodyObj->transform().localEulerAngles().z, 0, 1e-3f);
  EXPECT_EQ(car._tires[0]->localRotation(), vb::Quat::identity());
  EXPECT_EQ(car._bodyObj->GetComponent<vb::MeshRenderer>()->sharedMaterial()->color(), car._settings._userColor);

  Car& unparked = MakeCar({7, 0, 7});
  unparked.ResetForFE(); // its menu pose was never recorded
  EXPECT_EQ(unparked.transform().position(), vb::Vec3(7, 0, 7));
  EXPECT_EQ(unparked.transform().rotation(), vb::Quat::identity());
}

TEST_F(CarPresentation, OnlyThePlayersCarListens) {
  Car& player = MakeCar();
  Car& rival = MakeCar({6, 0, 0});
  rival._isHuman = false;
  auto& playerEars = player.entity().AddComponent<vb::AudioListener>();
  auto& rivalEars = rival.entity().AddComponent<vb::AudioListener>();
  for (Car* car : {&player, &rival}) {
    car->SetEnabled(false);
    car->SetEnabled(true);
  }
  EXPECT_TRUE(playerEars.enabled());
  EXPECT_FALSE(rivalEars.enabled());
  EXPECT_EQ(vb::AudioListener::enabledCount(), 1);
}

TEST_F(CarPresentation, OneCrashPerSecondIsRaisedAndPresentedAtTheContact) {
  Car& car = MakeCar({0, 0, 0});
  Gameplay_Driving& director = Director(eControlMode::Joystick);
  director.entity().AddComponent<MatchPresenter>();
  car._match.events = director.events();
  uint64_t seen = 0;
  const auto newCrashes = [&director, &seen] {
    int n = 0;
    for (const MatchEvent& event : director.events()->Since(seen)) n += event.type == eMatchEvent::Crash ? 1 : 0;
    seen = director.events()->lastSerial();
    return n;
  };
  const auto stepCountingCrashes = [&](int frames) {
    int n = 0;
    for (int i = 0; i < frames; ++i) {
      Step();
      n += newCrashes();
    }
    return n;
  };
  vb::Entity& fx = vb::Entity::Create("Crash");
  fx.AddComponent<vb::ParticleSystem>().playOnAwake = false;
  car._crashFx = fx;
  Step();
  EXPECT_FALSE(fx.activeSelf()) << "hidden before the first frame";
  vb::Entity& block = vb::Entity::Create("Block");
  block.transform().SetPosition({0, 1, 5});
  auto& body = block.AddComponent<vb::RigidBody>();
  body.SetUseGravity(false);
  block.AddComponent<vb::BoxCollider>().SetSize({2, 2, 2});
  body.SetVelocity({0, 0, -20});
  EXPECT_EQ(stepCountingCrashes(10), 1);
  ASSERT_TRUE(fx.activeSelf());
  EXPECT_NEAR(fx.transform().position().y, 0.7f, 1e-4f);
  EXPECT_NEAR(fx.transform().position().z, 2, 0.5f) << "at the nose";
  fx.SetActive(false);
  block.transform().SetPosition({0, 1, 5});
  body.SetVelocity({0, 0, -20});
  EXPECT_EQ(stepCountingCrashes(10), 0) << "the second hit comes within the cool-down";
  EXPECT_FALSE(fx.activeSelf());
}

} // namespace
} // namespace Tovi::test
