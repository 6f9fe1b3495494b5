#include "content/frontend/RewardBuilder.h"

#include "content/MenuIcons.h"
#include "content/audio/GameSounds.h"
#include "content/frontend/MenuStyle.h"
#include "content/frontend/PrizeStage.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureBuilder.h"
#include "engine/services/FileLocations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TransitionAnimator.h"
#include "game/frontend/RewardScreen.h"

namespace RewardBuilder {
namespace {

using MenuStyle::Placement;

/// The stage stands far below the arena, where no other camera looks.
const vb::Vec3 STAGE_POSITION{0, -400, 0};
constexpr int UI_LAYER = 5;

Placement Bottom(float x, float width) {
  return {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {x, MenuStyle::BANNER_HEIGHT + 90}, .size = {width, 140}};
}

/// Runs an operation of the reward screen when the button is pressed.
std::function<void()> On(Tovi::RewardScreen& screen, void (Tovi::RewardScreen::*operation)()) {
  return [target = vb::Ref<Tovi::RewardScreen>(screen), operation] {
    if (Tovi::RewardScreen* s = target.get()) (s->*operation)();
  };
}

std::function<void()> OpenPlainly(Tovi::RewardScreen& screen) {
  return [target = vb::Ref<Tovi::RewardScreen>(screen)] {
    // The plain open grants the prize once; the advert button triples it.
    if (target) target->OpenReward(1);
  };
}

vb::Entity& Row(vb::Entity& parent, const std::string& name) {
  vb::Entity& row = MenuStyle::Screen(parent, name);
  row.SetActive(false);
  return row;
}

void OpenRows(vb::Entity& parent, Tovi::RewardScreen& screen) {
  vb::Entity& withAd = Row(parent, "Open Buttons");
  MenuStyle::BigButton(withAd, "Open", Bottom(-270, 460), MenuStyle::GREEN, "OPEN", 64, OpenPlainly(screen));
  // The advert buttons click like every button of the screens, so OnAdRequested's click is not added twice.
  MenuStyle::BigButton(withAd, "Open x3", Bottom(270, 460), MenuStyle::PURPLE, "OPEN_X3", 56,
                       On(screen, &Tovi::RewardScreen::OnOpenMultTapped), MenuIcons::Video());
  screen._openButons = withAd;
  vb::Entity& plain = Row(parent, "Open Button");
  MenuStyle::BigButton(plain, "Open", Bottom(0, 520), MenuStyle::GREEN, "OPEN", 64, OpenPlainly(screen));
  screen._openButonsNoAd = plain;
}

void CollectRows(vb::Entity& parent, Tovi::RewardScreen& screen) {
  vb::Entity& withAd = Row(parent, "Collect Buttons");
  MenuStyle::BigButton(withAd, "Collect", Bottom(-540, 460), MenuStyle::GREEN, "COLLECT", 60,
                       On(screen, &Tovi::RewardScreen::CollectAndHide));
  MenuStyle::BigButton(withAd, "Use Now", Bottom(0, 460), MenuStyle::BLUE, "COLLECT_AND_USE", 60,
                       On(screen, &Tovi::RewardScreen::CollectUseAndHide));
  MenuStyle::BigButton(withAd, "Double", Bottom(540, 460), MenuStyle::PURPLE, "COLLECT_X2", 56,
                       On(screen, &Tovi::RewardScreen::OnMultRewardTapped), MenuIcons::Video());
  screen._collectButtons = withAd;
  vb::Entity& plain = Row(parent, "Collect Buttons No Ad");
  MenuStyle::BigButton(plain, "Collect", Bottom(-270, 460), MenuStyle::GREEN, "COLLECT", 60,
                       On(screen, &Tovi::RewardScreen::CollectAndHide));
  MenuStyle::BigButton(plain, "Use Now", Bottom(270, 460), MenuStyle::BLUE, "COLLECT_AND_USE", 60,
                       On(screen, &Tovi::RewardScreen::CollectUseAndHide));
  screen._collectButtonsNoAd = plain;
}

/// A count label ("x 40") that pops in each time it is set.
vb::Label& Count(vb::Entity& line, const Placement& place) {
  vb::Label& count = MenuStyle::Text(line, "Count", place, "", 84, MenuStyle::GOLD, vb::TextAnchor::MiddleLeft);
  vb::TransitionAnimator& pop = count.entity().AddComponent<vb::TransitionAnimator>();
  pop.SetShow({vb::TransitionKind::Scale, 0.22f, vb::EaseType::OutBack});
  return count;
}

void PrizeLines(vb::Entity& parent, Tovi::RewardScreen& screen) {
  vb::Entity& coins =
      MenuStyle::Card(parent, "Coin Line",
                      {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {-560, -40}, .size = {440, 170}}, 44)
          .entity();
  MenuStyle::Icon(coins, "Coin", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {90, 0}, .size = {120, 120}},
                  MenuIcons::Coin(), MenuStyle::GOLD);
  screen._coinText = Count(coins, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {90, 0}, .size = {-200, 0}});
  screen._coinObj = coins;
  vb::Entity& car =
      MenuStyle::Card(parent, "Car Line",
                      {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {560, -40}, .size = {440, 230}}, 44)
          .entity();
  screen._rewardNameText = MenuStyle::Text(
      car, "Car Name", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -16}, .size = {-30, 70}, .pivot = {0.5f, 1}},
      "", 52);
  MenuStyle::Icon(car, "Cards", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {90, 80}, .size = {110, 110}},
                  MenuIcons::Cards(), {0.75f, 0.6f, 1, 1});
  screen._rewardAmtText = Count(car, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .position = {90, 80}, .size = {-200, 120}});
  screen._rewardTextObj = car;
}

void Trophy(vb::Entity& parent, Tovi::RewardScreen& screen) {
  vb::Entity& trophy = MenuStyle::Screen(parent, "Trophy");
  vb::RectTransform::On(trophy).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {520, 520}, {0.5f, 0.5f});
  MenuStyle::Icon(trophy, "Glow", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {260, 260}},
                  MenuIcons::Glow(), {1, 0.85f, 0.3f, 0.55f});
  MenuStyle::Icon(trophy, "Cup", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {0, 0}},
                  MenuIcons::Trophy(), MenuStyle::GOLD);
  vb::TransitionAnimator& animator = trophy.AddComponent<vb::TransitionAnimator>();
  animator.SetShow({vb::TransitionKind::Scale, 0.45f, vb::EaseType::OutBack});
  animator.SetHide({vb::TransitionKind::Scale, 0.3f, vb::EaseType::InBack});
  screen._trophy = trophy;
}

std::shared_ptr<vb::Material> SoftDots(vb::ShaderKind kind, const vb::Color& color) {
  std::shared_ptr<vb::Material> material = vb::Material::Create(kind, color);
  material->mainTexture = vb::TextureBuilder::SoftDot();
  return material;
}

vb::ParticleSystem& Confetti(vb::Transform& stage) {
  vb::Entity& holder = vb::Entity::Create("Confetti", &stage);
  holder.SetLayer(UI_LAYER);
  holder.transform().SetLocalPosition({0, 3.5f, 0});
  auto& fx = holder.AddComponent<vb::ParticleSystem>();
  fx.SetSharedMaterial(SoftDots(vb::ShaderKind::Transparent, vb::Color::white()));
  fx.playOnAwake = false;
  fx.looping = false;
  fx.duration = 1.5f;
  fx.rateOverTime = 30;
  fx.bursts = {{0, 70}};
  fx.startLifetime = {1.6f, 2.6f};
  fx.startSpeed = {3, 7};
  fx.startSize = {0.12f, 0.24f};
  fx.startColor = {{1, 0.25f, 0.4f, 1}, {0.25f, 0.7f, 1, 1}};
  fx.gravityModifier = 0.35f;
  fx.shape = vb::EmitterShape::Sphere;
  fx.shapeRadius = 0.6f;
  fx.simulationSpace = vb::SimulationSpace::World;
  return fx;
}

vb::ParticleSystem& Sparkles(vb::Transform& stage) {
  vb::Entity& holder = vb::Entity::Create("Sparkles", &stage);
  holder.SetLayer(UI_LAYER);
  holder.transform().SetLocalPosition({0, 0.2f, 0});
  holder.transform().SetLocalEulerAngles({-90, 0, 0});
  auto& fx = holder.AddComponent<vb::ParticleSystem>();
  fx.SetSharedMaterial(SoftDots(vb::ShaderKind::Additive, {1, 0.85f, 0.4f, 1}));
  fx.playOnAwake = false;
  fx.looping = true;
  fx.duration = 2;
  fx.rateOverTime = 24;
  fx.startLifetime = {0.8f, 1.4f};
  fx.startSpeed = {1.5f, 3};
  fx.startSize = {0.1f, 0.22f};
  fx.shape = vb::EmitterShape::Cone;
  fx.shapeAngle = 30;
  fx.shapeRadius = 2.4f;
  vb::Gradient fade;
  fade.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0.6f, 0.2f, 0}}};
  fx.colorOverLifetime = fade;
  return fx;
}

/// The prize car's stage; returns the holder of the stage camera.
vb::Entity& Stage(Tovi::RewardScreen& screen) {
  vb::Entity& stage = vb::Entity::Create("Prize Stage");
  stage.transform().SetPosition(STAGE_POSITION);
  vb::Entity& turntable = vb::Entity::Create("Turntable", &stage.transform());
  turntable.SetActive(false);
  screen._prizeRoot = turntable.transform();
  screen._fx = {Confetti(stage.transform()), Sparkles(stage.transform())};
  vb::Entity& view = vb::Entity::Create("Prize Camera", &stage.transform());
  // Far enough back that the car fits between the coin and card lines.
  view.transform().SetLocalPosition({0, 3.4f, -11});
  view.transform().LookAt(STAGE_POSITION + vb::Vec3(0, 0.4f, 0));
  vb::Camera& camera = view.AddComponent<vb::Camera>();
  camera.cullingMask = 1u << UI_LAYER;
  camera.depth = 10;
  camera.fieldOfView = 40;
  // A deep night blue behind the prize, so the gold and the car's colours stand out.
  camera.backgroundColor = {0.05f, 0.07f, 0.22f, 1};
  view.SetActive(false);
  return view;
}

} // namespace

Tovi::RewardScreen& Build(vb::Entity& root) {
  vb::Entity& screenRoot = MenuStyle::Screen(root, "Reward Screen");
  Tovi::RewardScreen& screen = screenRoot.AddComponent<Tovi::RewardScreen>();
  MenuStyle::Icon(screenRoot, "Rays",
                  {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {0, 40}, .size = {1500, 1500}},
                  MenuIcons::Glow(), {0.35f, 0.5f, 1, 0.22f});
  vb::Label& title = MenuStyle::Text(
      screenRoot, "Title",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -40}, .size = {1500, 150}, .pivot = {0.5f, 1}}, "", 112,
      MenuStyle::GOLD);
  vb::TransitionAnimator& titleMotion = title.entity().AddComponent<vb::TransitionAnimator>();
  titleMotion.SetHide({vb::TransitionKind::SlideFromTop, 0.35f, vb::EaseType::InQuad});
  screen._titleText = title;
  Trophy(screenRoot, screen);
  PrizeLines(screenRoot, screen);
  OpenRows(screenRoot, screen);
  CollectRows(screenRoot, screen);

  const GameSounds& sounds = GameSounds::Get(vb::FileLocations::Join(vb::FileLocations::dataDir(), GameSounds::FOLDER));
  screen._showSfx = sounds.prizeShow;
  screen._openSfx = sounds.prizeOpen;
  screen._coinSfx = sounds.coinChime;
  screen._fanfareSfx = sounds.fanfare;
  PrizeStage& stage = screenRoot.AddComponent<PrizeStage>();
  stage._camera = Stage(screen);
  stage._turntable = screen._prizeRoot;
  screenRoot.SetActive(false);
  return screen;
}

} // namespace RewardBuilder
