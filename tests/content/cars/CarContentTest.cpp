#include "content/cars/CarDesigns.h"
#include "content/cars/CarFactory.h"
#include "content/cars/SkidMarkPool.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/cars/BlobShadow.h"
#include "game/cars/Car.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace {

// Relative luminance (Rec. 709 weights on the stored values).
float Lightness(const vb::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

std::set<std::string> LanguageKeys() {
  std::ifstream file(std::string(VB_CONTENT_DATA_DIR) + "/English.json");
  const nlohmann::json doc = nlohmann::json::parse(file);
  std::set<std::string> keys;
  for (const auto& item : doc.at("items")) keys.insert(item.at("key").get<std::string>());
  return keys;
}

class CarContent : public ::testing::Test {
protected:
  CarContent() { world.AddSystem(physics); }
  vb::PhysicsWorld physics;
  vb::World world;
};

TEST_F(CarContent, EightNamedCarsWithEveryFieldTheDrivingAndLooksNeed) {
  const std::set<std::string> keys = LanguageKeys();
  const std::vector<vb::Ref<Tovi::Car>> cars = CarFactory::BuildAll();
  ASSERT_EQ(cars.size(), 8u);
  std::set<std::string> names;
  for (const vb::Ref<Tovi::Car>& ref : cars) {
    ASSERT_TRUE(ref);
    Tovi::Car& car = *ref;
    const std::string& name = car._settings.name;
    SCOPED_TRACE(name);
    names.insert(name);
    EXPECT_TRUE(keys.count(name)) << "the language files name the car";
    EXPECT_EQ(car._tires.size(), 4u);
    EXPECT_EQ(car._skidPos.size(), 4u);
    for (const auto& anchor : car._skidPos) EXPECT_TRUE(anchor);
    EXPECT_TRUE(car._bodyObj);
    EXPECT_TRUE(car._steeringWheelCenter);
    EXPECT_TRUE(car._skidTemplate);
    EXPECT_FALSE(car._burstFx.empty());
    ASSERT_NE(car.body(), nullptr);
    EXPECT_EQ(car.body()->mass(), car._settings.mass);
    EXPECT_FALSE(car.body()->useGravity()) << "cars float at their height";
    EXPECT_NE(car.entity().GetComponentInChildren<BlobShadow>(), nullptr);
    EXPECT_FALSE(car._settings._upgradeCosts.empty());
    EXPECT_GT(std::abs(Lightness(car._settings._userColor) - Lightness(car._settings._cpuColor)), 0.3f)
        << "the two team colours differ in lightness, not only in hue";
  }
  EXPECT_EQ(names.size(), 8u);
}

TEST_F(CarContent, TheCarsPlayDifferently) {
  // At the same level the heavy car is slower and turns less than the light one, and every car has a
  // strength at its top level that another lacks.
  const auto& designs = CarDesigns::All();
  auto find = [&](const std::string& name) -> const CarDesign& {
    for (const CarDesign& d : designs)
      if (d.settings.name == name) return d;
    throw std::runtime_error(name);
  };
  const CarDesign& brick = find("CAR_BRICK");
  const CarDesign& scout = find("CAR_SCOUT");
  EXPECT_GT(brick.settings.mass, 1.5f * scout.settings.mass);
  EXPECT_LT(brick.settings.handlingRange.y, scout.settings.handlingRange.x + 0.1f);
  EXPECT_LT(brick.settings.speedRange.y, find("CAR_BOLT").settings.speedRange.y);
  std::set<std::tuple<float, float, float, float>> profiles;
  for (const CarDesign& d : designs)
    profiles.insert({d.settings.mass, d.settings.handlingRange.y, d.settings.speedRange.y, d.settings.boostRange.y});
  EXPECT_EQ(profiles.size(), designs.size()) << "no two cars share a profile";
}

TEST_F(CarContent, TeamColourTintsTheBodyButNotTheShadowOrTheFlames) {
  Tovi::Car& car = *CarFactory::BuildAll().front();
  const vb::Color team{0.1f, 0.8f, 0.3f, 1};
  car.SetColor(team);
  int tinted = 0;
  for (vb::MeshRenderer* renderer : car.entity().GetComponentsInChildren<vb::MeshRenderer>(true)) {
    const bool shadow = renderer->entity().GetComponent<BlobShadow>() != nullptr;
    EXPECT_EQ(renderer->sharedMaterial()->color() == team, !shadow) << renderer->entity().name();
    tinted += !shadow;
  }
  EXPECT_GE(tinted, 6) << "body, four wheels and the steering wheel";
  for (const auto& flame : car._burstFx) EXPECT_NE(flame->sharedMaterial()->color(), team);
}

TEST_F(CarContent, TheShadowStaysFlatUnderADrivingCar) {
  Tovi::Car& car = *CarFactory::BuildAll().back();
  vb::Transform& shadow = car.entity().GetComponentInChildren<BlobShadow>()->transform();
  car.transform().SetPositionAndRotation({5, 0, -7}, vb::Quat::Euler(0, 130, 0));
  car._bodyObj->transform().SetLocalEulerAngles({0, 0, 7}); // leaning into a turn
  EXPECT_EQ(shadow.position(), vb::Vec3(5, 0.025f, -7));
  EXPECT_NEAR(shadow.up().y, 1, 1e-5f);
}

TEST_F(CarContent, SkidMarksAreLaidAgainOnlyOnceTheyHaveFaded) {
  SkidMarkPool pool(0.4f, 1);
  vb::Entity& anchor = vb::Entity::Create("Anchor");
  vb::Entity& first = pool.Take(&anchor.transform());
  EXPECT_EQ(first.transform().parent(), &anchor.transform());
  for (int i = 0; i < 10; ++i) {
    anchor.transform().SetPosition({static_cast<float>(i), 0, 0});
    world.RunFrame(0.02);
  }
  EXPECT_NE(&pool.Take(&anchor.transform()), &first) << "still being laid";
  first.transform().SetParent(nullptr, true);
  EXPECT_NE(&pool.Take(&anchor.transform()), &first) << "left behind but still showing";
  for (int i = 0; i < 60; ++i) world.RunFrame(0.02);
  vb::Entity& again = pool.Take(&anchor.transform());
  EXPECT_EQ(&again, &first) << "faded: laid again";
  EXPECT_LE(again.GetComponent<vb::TrailRenderer>()->positionCount(), 1);

  vb::Destroy(again);
  world.RunFrame(0.02);
  EXPECT_NE(pool.Take(&anchor.transform()).GetComponent<vb::TrailRenderer>(), nullptr) << "a destroyed mark is made again";
}

TEST_F(CarContent, CrashEffectsStartHiddenAndCarryParticles) {
  const auto effects = CarFactory::BuildCrashEffects(4);
  ASSERT_EQ(effects.size(), 4u);
  for (const auto& fx : effects) {
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_GE(fx->GetComponentsInChildren<vb::ParticleSystem>(true).size(), 2u);
  }
}

} // namespace
