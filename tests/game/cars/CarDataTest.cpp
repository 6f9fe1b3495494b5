#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/cars/BlobShadow.h"
#include "game/frontend/UI.h"
#include "tests/game/cars/CarRig.h"

#include <limits>

namespace Tovi::test {
namespace {

using CarData = CarRig;

struct Stats {
  float rotate, lateral, accel, maxSpeed, burstAccel, maxBurst;
};

void ExpectStats(const Car& car, const Stats& want) {
  EXPECT_FLOAT_EQ(car._rotateForce, want.rotate);
  EXPECT_FLOAT_EQ(car._lateralFrictionScale, want.lateral);
  EXPECT_FLOAT_EQ(car._accelRate, want.accel);
  EXPECT_FLOAT_EQ(car._maxSpeed, want.maxSpeed);
  EXPECT_FLOAT_EQ(car._burstAccelRate, want.burstAccel);
  EXPECT_FLOAT_EQ(car._maxBurstSpeed, want.maxBurst);
}

TEST_F(CarData, LevelsMapOntoTheDefaultTuningRanges) {
  struct Row {
    int level;
    Stats want;
  };
  const Row rows[] = {
      {0, {800, 0.9f, 400, 15, 800, 30}},       {5, {1400, 0.945f, 1000, 22.5f, 3500, 78.75f}},
      {10, {2000, 0.99f, 1600, 30, 8000, 150}}, {15, {2000, 0.99f, 1600, 30, 8000, 150}},
      {-3, {800, 0.9f, 400, 15, 800, 30}},
  };
  Car& car = MakeCar({}, 7);
  car._settings.mass = 1250;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    car.InitForLevel(row.level);
    EXPECT_EQ(car.currentLevel(), row.level);
    ExpectStats(car, row.want);
  }
  EXPECT_EQ(car.body()->mass(), 1250) << "the settings' mass goes to the body";
}

TEST_F(CarData, EachRangeOfTheCarPicksItsOwnTuningRange) {
  CarTuning& tuning = Director(eControlMode::Joystick)._carTuning;
  tuning.rotateForceRange = {100, 200};
  tuning.lateralFrictionRange = {0.8f, 0.6f};
  tuning.accelRateRange = {20, 40};
  tuning.maxSpeedRange = {10, 20};
  tuning.burstAccelScaleRange = {2, 4};
  tuning.maxBurstSpeedScaleRange = {1, 2};
  Car& car = MakeCar();
  car._settings.maxLevel = 4;
  car._settings.handlingRange = {0.5f, 1};
  car._settings.speedRange = {0, 0.5f};
  car._settings.boostRange = {0.25f, 0.25f};
  car.InitForLevel(2); // h = 0.75, s = 0.25, b = 0.25
  ExpectStats(car, {175, 0.65f, 25, 12.5f, 25 * 2.5f, 12.5f * 1.25f});

  car.MakeReallyBad();
  ExpectStats(car, {100, 0.8f, 20, 10, 40, 10});
  EXPECT_EQ(car.currentLevel(), 2) << "the level stays";
}

TEST_F(CarData, TheUpgradePriceFollowsTheLevelLastApplied) {
  struct Row {
    int level, cards, gold;
  };
  const Row rows[] = {{0, 2, 5}, {3, 20, 150}, {9, 1000, 10000}, {10, 1000, 10000}, {-1, 2, 5}};
  Car& car = MakeCar();
  car.SetUserLevel(6);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    car.InitForLevel(row.level);
    const UpgradeCost cost = car.GetCurrentUpgradeCost();
    EXPECT_EQ(cost.cards, row.cards);
    EXPECT_EQ(cost.gold, row.gold);
  }
  EXPECT_EQ(CarSettings::DefaultUpgradeCosts()[3].rewardPctRange, vb::Vec2(0.1f, 0.35f));

  car._settings._upgradeCosts.clear();
  vb::LogCapture log;
  EXPECT_EQ(car.GetCurrentUpgradeCost().gold, std::numeric_limits<int>::max()) << "no list: nothing to pay, no free level";
  EXPECT_TRUE(log.Contains("has no upgrade costs"));
}

TEST_F(CarData, CardsUnlockACarOnlyFromNothing) {
  struct Row {
    int storedLevel; ///< -2: nothing stored
    int cards;
    int wantLevel;
    int wantCards;
  };
  const Row rows[] = {{-2, 1, 0, 1}, {-2, 0, -1, 0}, {-2, -3, -1, 0}, {4, 3, 4, 3}, {0, 7, 0, 7}};
  Car& car = MakeCar();
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.storedLevel << " " << row.cards);
    car._settings.name = "CAR_" + std::to_string(row.storedLevel) + "_" + std::to_string(row.cards);
    if (row.storedLevel != -2) car.SetUserLevel(row.storedLevel);
    EXPECT_EQ(car.numOwned(), 0);
    car.SetNumOwned(row.cards);
    EXPECT_EQ(car.userLevel(), row.wantLevel);
    EXPECT_EQ(car.numOwned(), row.wantCards);
    vb::PreferenceStore reread; // both keys reached the file
    reread.Open(folder.File("prefs.db"));
    EXPECT_EQ(reread.GetInt(car._settings.name + "_LVL", -1), row.wantLevel);
    EXPECT_EQ(reread.GetInt(car._settings.name + "_NUM", 0), row.wantCards);
  }
}

TEST_F(CarData, UnlockAllShowsEveryCarAtLevelOneAtLeast) {
  UI& ui = vb::Entity::Create("UI").AddComponent<UI>();
  Car& car = MakeCar();
  struct Row {
    int stored, shown;
  };
  for (const Row& row : {Row{-1, 1}, Row{0, 1}, Row{5, 5}}) {
    car.SetUserLevel(row.stored);
    ui.SetUnlockAll(true);
    EXPECT_EQ(car.userLevel(), row.shown);
    ui.SetUnlockAll(false);
    EXPECT_EQ(car.userLevel(), row.stored);
  }
}

TEST_F(CarData, AttackDirectionMovesTheNetTheCarAttacks) {
  Car& car = MakeCar();
  car.SetAttackDir(-1);
  EXPECT_EQ(car.attackDir(), -1);
  EXPECT_EQ(car._otherNetPos, vb::Vec3(0, 0, -55));
  car.SetAttackDir(1);
  EXPECT_EQ(car._otherNetPos, vb::Vec3(0, 0, 55));
}

TEST_F(CarData, TeamColourSkipsShadowsTheArrowAndParticles) {
  Car& car = MakeCar();
  vb::Entity& shadow = Child(car.entity(), "Shadow", {});
  shadow.AddComponent<BlobShadow>();
  vb::Entity& arrow = vb::Entity::Create("Arrow", &car.transform());
  vb::Entity& arrowMesh = Child(arrow, "Arrow Mesh", {});
  car._aimArrow = arrow.transform();
  vb::Entity& flame = vb::Entity::Create("Flame", &car.transform());
  flame.AddComponent<vb::ParticleSystem>().SetSharedMaterial(vb::Material::Create(vb::ShaderKind::Additive));
  const vb::Color team{0.2f, 0.4f, 1, 1};
  car.SetColor(team);
  for (vb::Renderer* renderer : car.entity().GetComponentsInChildren<vb::Renderer>()) {
    const vb::Entity& owner = renderer->entity();
    const bool skipped = &owner == &shadow || &owner == &arrowMesh || &owner == &flame;
    EXPECT_EQ(renderer->sharedMaterial()->color() == team, !skipped) << owner.name();
  }
  car._settings._userColor = {1, 1, 0, 1};
  car.SetDefaultColor();
  EXPECT_EQ(car._bodyObj->GetComponent<vb::MeshRenderer>()->sharedMaterial()->color(), vb::Color(1, 1, 0, 1));
}

} // namespace
} // namespace Tovi::test
