#include "content/frontend/SelectCarBuilder.h"

#include "content/MenuIcons.h"
#include "content/audio/GameSounds.h"
#include "content/frontend/CoinBalance.h"
#include "content/frontend/MenuStyle.h"
#include "engine/core/Entity.h"
#include "engine/services/FileLocations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TransitionAnimator.h"
#include "game/frontend/SelectCar.h"
#include "game/frontend/UI.h"
#include "game/shell/Game.h"

namespace SelectCarBuilder {
namespace {

using MenuStyle::Placement;

constexpr float ROW_WIDTH = 580;

Placement Row(float y) {
  return {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, y}, .size = {ROW_WIDTH, 76}, .pivot = {0.5f, 1}};
}

/// One stat: caption, bar and the flash that lights the row while its bar grows. Returns the flash.
vb::Entity& StatRow(vb::Entity& card, const std::string& key, float y, const vb::Color& fill, vb::Ref<vb::Slider>& bar) {
  vb::Entity& row = MenuStyle::Screen(card, key + " Row");
  vb::RectTransform::On(row).Place(Row(y).anchorMin, Row(y).anchorMax, Row(y).position, Row(y).size, Row(y).pivot);
  vb::Image& flash =
      MenuStyle::Icon(row, "Flash", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {60, 40}},
                      MenuIcons::Glow(), {fill.r, fill.g, fill.b, 0.8f});
  vb::TransitionAnimator& animator = flash.entity().AddComponent<vb::TransitionAnimator>();
  animator.SetShow({vb::TransitionKind::Fade, 0.12f, vb::EaseType::OutQuad});
  animator.SetHide({vb::TransitionKind::Fade, 0.5f, vb::EaseType::OutQuad});
  flash.entity().SetActive(false);
  // "VELOCIDADE" and the like stay on one line.
  MenuStyle::OneLine(
      MenuStyle::KeyText(row, "Caption",
                         {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .position = {0, 0}, .size = {210, 0}, .pivot = {0, 0.5f}},
                         key, 36, MenuStyle::SOFT, vb::TextAnchor::MiddleLeft),
      36);
  bar = MenuStyle::Bar(
      row, "Bar", {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .position = {0, 0}, .size = {350, 36}, .pivot = {1, 0.5f}},
      fill, true);
  return flash.entity();
}

vb::Entity& UpgradeButton(vb::Entity& card, Tovi::SelectCar& screen) {
  const Placement place{
      .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 24}, .size = {ROW_WIDTH, 110}, .pivot = {0.5f, 0}};
  vb::Ref<Tovi::SelectCar> target = screen;
  vb::Button& button = MenuStyle::BigButton(card, "Upgrade Button", place, MenuStyle::GREEN, "", 0, [target] {
    if (target) target->OnUpgradePressed();
  });
  // Sized so the longest of the seven words ("VERBESSERN") stays on one line.
  MenuStyle::OneLine(MenuStyle::KeyText(button.entity(), "Caption",
                                        {.anchorMin = {0, 0}, .anchorMax = {0.6f, 1}, .position = {10, 4}, .size = {-20, 0}},
                                        "UPGRADE", 42),
                     42);
  MenuStyle::Icon(button.entity(), "Coin",
                  {.anchorMin = {0.6f, 0.5f}, .anchorMax = {0.6f, 0.5f}, .position = {30, 4}, .size = {60, 60}},
                  MenuIcons::Coin(), MenuStyle::GOLD);
  screen._coinCostText = MenuStyle::Text(button.entity(), "Price",
                                         {.anchorMin = {0.6f, 0}, .anchorMax = {1, 1}, .position = {40, 4}, .size = {-80, 0}},
                                         "0", 48, vb::Color::white(), vb::TextAnchor::MiddleLeft);
  return button.entity();
}

void CarCard(vb::Entity& root, Tovi::SelectCar& screen) {
  vb::Entity& card =
      MenuStyle::Card(
          root, "Car Card",
          {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {40, 80}, .size = {660, 640}, .pivot = {0, 0.5f}}, 44)
          .entity();
  screen._carNameText = MenuStyle::Text(
      card, "Car Name",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -22}, .size = {620, 86}, .pivot = {0.5f, 1}}, "", 70,
      MenuStyle::GOLD);
  screen._carLevelText = MenuStyle::Text(
      card, "Car Level",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -102}, .size = {620, 54}, .pivot = {0.5f, 1}}, "", 40,
      MenuStyle::SOFT);
  screen._speedObj = StatRow(card, "SPEED", -170, {1, 0.45f, 0.2f, 1}, screen._speedSlider);
  screen._handlingObj = StatRow(card, "HANDLING", -248, {0.25f, 0.85f, 1, 1}, screen._handlingSlider);
  screen._boostObj = StatRow(card, "BOOST", -326, {1, 0.85f, 0.2f, 1}, screen._boostSlider);

  vb::Entity& cards = MenuStyle::Screen(card, "Cards Row");
  vb::RectTransform::On(cards).Place({0.5f, 1}, {0.5f, 1}, {0, -414}, {ROW_WIDTH, 80}, {0.5f, 1});
  MenuStyle::Icon(cards, "Cards Icon", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {40, 0}, .size = {76, 76}},
                  MenuIcons::Cards(), {0.75f, 0.6f, 1, 1});
  vb::Slider& progress =
      MenuStyle::Bar(cards, "Upgrade Bar",
                     {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .position = {0, 0}, .size = {470, 56}, .pivot = {1, 0.5f}},
                     MenuStyle::PURPLE);
  screen._upgradeSlider = progress;
  screen._numOwnedText = MenuStyle::Text(progress.entity(), "Cards",
                                         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 2}, .size = {0, 0}}, "", 38);
  screen._upgradeButtonObj = UpgradeButton(card, screen);
}

} // namespace

Tovi::SelectCar& Build(vb::Entity& root) {
  vb::Entity& screenRoot = MenuStyle::Screen(root, "Select Car");
  Tovi::SelectCar& screen = screenRoot.AddComponent<Tovi::SelectCar>();
  // The choose button comes first, so the first arrow key press puts the focus on it.
  vb::Button& use = MenuStyle::BigButton(
      screenRoot, "Use Button",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, MenuStyle::BANNER_HEIGHT + 90}, .size = {480, 140}},
      MenuStyle::GREEN, "USE", 72, MenuStyle::OnUi(&Tovi::UI::CloseSelectCar));
  screen._useButtonObj = use.entity();
  MenuStyle::RoundButton(
      screenRoot, "Previous Car",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {-340, MenuStyle::BANNER_HEIGHT + 90}, .size = {130, 130}},
      MenuStyle::BLUE, MenuIcons::Chevron(true), MenuStyle::OnUi(&Tovi::UI::OnPrevCar));
  MenuStyle::RoundButton(
      screenRoot, "Next Car",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {340, MenuStyle::BANNER_HEIGHT + 90}, .size = {130, 130}},
      MenuStyle::BLUE, MenuIcons::Chevron(false), MenuStyle::OnUi(&Tovi::UI::OnNextCar));
  CarCard(screenRoot, screen);
  MenuStyle::RoundButton(screenRoot, "Back",
                         {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {80, -80}, .size = {110, 110}}, MenuStyle::RED,
                         MenuIcons::Chevron(true), MenuStyle::OnUi(&Tovi::UI::CloseSelectCarAndRevert));
  MenuStyle::KeyText(
      screenRoot, "Heading",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -30}, .size = {1000, 110}, .pivot = {0.5f, 1}},
      "CHOOSE_CAR", 80);
  vb::Image& coins =
      MenuStyle::Card(screenRoot, "Coins",
                      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-20, -20}, .size = {250, 80}, .pivot = {1, 1}}, 40);
  MenuStyle::Icon(coins.entity(), "Coin", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {46, 0}, .size = {58, 58}},
                  MenuIcons::Coin(), MenuStyle::GOLD);
  coins.entity().AddComponent<CoinBalance>()._label = MenuStyle::Text(
      coins.entity(), "Balance", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {40, 2}, .size = {-100, 0}}, "0", 46);

  const GameSounds& sounds = GameSounds::Get(vb::FileLocations::Join(vb::FileLocations::dataDir(), GameSounds::FOLDER));
  screen._levelupSfx = sounds.levelUp;
  screen._sliderUpSfx = sounds.slider;
  screenRoot.SetActive(false);
  return screen;
}

} // namespace SelectCarBuilder
