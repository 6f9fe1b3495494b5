#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/cars/BlobShadow.h"
#include "game/cars/DestroyInSecs.h"
#include "game/cars/ParticleAudioEmitter.h"
#include "game/cars/Shockwave.h"
#include "tests/game/cars/CarRig.h"

#include <cmath>
#include <set>

namespace Tovi::test {
namespace {

using Effects = CarRig;

TEST_F(Effects, AShockwaveWidensFlatAndIsGoneAtTheEndOfItsLife) {
  struct Row {
    float lifetime;
    int framesAlive; ///< frames of 0.02 s in which the ring still shows
  };
  for (const Row& row : {Row{0.5f, 25}, Row{0, 0}, Row{-1, 0}}) {
    SCOPED_TRACE(row.lifetime);
    vb::Entity& ring = vb::Entity::Create("Ring");
    ring.transform().SetLocalScale({1, 0.3f, 1});
    Shockwave& wave = ring.AddComponent<Shockwave>();
    wave._scaleForOne = 2;
    Step();
    const vb::Ref<vb::Entity> alive(ring);
    wave.Init(10, row.lifetime, 1);
    EXPECT_FLOAT_EQ(ring.transform().localScale().x, 1) << "starts at the start radius, or stays as it was";
    float last = 0;
    int frames = 0;
    for (; alive && frames < 40; ++frames) {
      last = alive->transform().localScale().x;
      EXPECT_FLOAT_EQ(alive->transform().localScale().y, 0.3f);
      Step();
    }
    EXPECT_EQ(frames, row.framesAlive > 0 ? row.framesAlive : 1);
    if (row.framesAlive > 0) {
      EXPECT_NEAR(last, 1 + 19 * 0.48f / 0.5f, 0.05f) << "just short of 20";
    } else {
      EXPECT_FLOAT_EQ(last, 1) << "removed without a change of scale";
    }
  }
}

TEST_F(Effects, ABlobShadowStaysFlatAtItsHeightUnderAJumpingTurningParent) {
  vb::Entity& car = vb::Entity::Create("Car");
  vb::Entity& shadow = vb::Entity::Create("Shadow", &car.transform());
  shadow.transform().SetLocalPosition({0, 0.05f, 0});
  shadow.AddComponent<BlobShadow>();
  Step();
  car.transform().SetPositionAndRotation({3, 4, -2}, vb::Quat::Euler(20, 45, 30));
  Step();
  EXPECT_EQ(shadow.transform().position(), vb::Vec3(3, 0.05f, -2));
  EXPECT_LT(vb::Quat::Angle(shadow.transform().rotation(), vb::Quat::Euler(0, 45, 0)), 0.2f);
}

TEST_F(Effects, AShadowSitsUnderTheBodyAsDrawnBetweenSteps) {
  Car& car = MakeCar();
  vb::Entity& shadow = vb::Entity::Create("Shadow", &car.transform());
  shadow.AddComponent<BlobShadow>();
  Step();
  car.body()->SetVelocity({10, 0, 0});
  for (int i = 0; i < 5; ++i) world.RunFrame(0.013); // frames that fall between the physics steps
  const vb::Vec3 drawn = car.transform().drawnPosition();
  EXPECT_GT(std::abs(drawn.x - car.transform().position().x), 0.01f) << "the body is drawn behind its simulation";
  EXPECT_NEAR(shadow.transform().position().x, drawn.x, 1e-4f);
}

TEST_F(Effects, OneSoundPerEmissionEpisode) {
  Sound();
  vb::Entity& holder = vb::Entity::Create("Sparks");
  auto& ps = holder.AddComponent<vb::ParticleSystem>();
  ps.playOnAwake = false;
  ps.startLifetime = 0.1f;
  ps.rateOverTime = 50;
  auto& emitter = holder.AddComponent<ParticleAudioEmitter>();
  emitter._sfx = {Clip("spark", 0.05)};
  Step();
  // Every play starts a new voice; count the distinct ones heard.
  std::set<vb::AudioOutput::VoiceId> voices;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      for (vb::AudioSource* source : vb::World::Current().FindAll<vb::AudioSource>())
        if (source->mainVoice() != 0) voices.insert(source->mainVoice());
    }
  };
  ps.Play();
  run(250); // five seconds of steady emission
  ps.Stop();
  run(20);
  EXPECT_EQ(voices.size(), 1u);
  for (int burst = 0; burst < 3; ++burst) {
    ps.Emit(5);
    run(20);
  }
  EXPECT_EQ(voices.size(), 4u) << "three separate bursts, three more sounds";
}

TEST_F(Effects, DestroyInSecsRemovesItsEntityAfterTheDelay) {
  vb::Entity& mark = vb::Entity::Create("Mark");
  mark.AddComponent<DestroyInSecs>().delay = 0.5f;
  const vb::Ref<vb::Entity> alive(mark);
  Step(25);
  EXPECT_TRUE(alive);
  Step(2);
  EXPECT_FALSE(alive);
}

} // namespace
} // namespace Tovi::test
