#include "content/frontend/LadderBuilder.h"

#include "content/MenuIcons.h"
#include "content/UiBuilder.h"
#include "content/audio/GameSounds.h"
#include "content/frontend/LadderIcons.h"
#include "content/frontend/LeagueTables.h"
#include "content/frontend/MenuBuilder.h"
#include "content/frontend/MenuStyle.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TransitionAnimator.h"
#include "game/frontend/UI.h"
#include "game/match/Arena.h"
#include "game/tournament/GameMarker.h"
#include "game/tournament/Tournament.h"

#include <algorithm>

namespace LadderBuilder {
namespace {

// Wider than the default 300 units: six markers of 64 units need the room on a 1920-wide menu.
constexpr float METER_SIZE = 560;
constexpr float MARKER_SIZE = 64;
constexpr float BAR_HEIGHT = 18;

UiBuilder::Placement Centred(vb::Vec2 position, vb::Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }

vb::Entity& Icon(vb::Entity& parent, const char* name, std::shared_ptr<const vb::Texture2D> picture, float size,
                 const vb::Color& color) {
  return MenuStyle::Icon(parent, name, Centred({0, 0}, {size, size}), std::move(picture), color).entity();
}

// One marker: a dark face in a tinted ring, a halo that the current game's transition scales in, and the
// four state icons.
GameMarker& Marker(vb::Entity& row, int index) {
  vb::Entity& root = vb::Entity::Create("Marker " + std::to_string(index), &row.transform());
  vb::RectTransform::On(root).Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {MARKER_SIZE, MARKER_SIZE}, {0.5f, 0.5f});
  GameMarker& marker = root.AddComponent<GameMarker>();
  vb::Entity& halo = Icon(root, "Highlight", LadderIcons::Halo(), MARKER_SIZE * 1.5f, {1, 1, 1, 0.9f});
  vb::TransitionAnimator& pulse = halo.AddComponent<vb::TransitionAnimator>();
  pulse.SetShow({vb::TransitionKind::Scale, 0.3f, vb::EaseType::OutBack});
  pulse.SetHide({vb::TransitionKind::Scale, 0.2f, vb::EaseType::InQuad});
  halo.SetActive(false);
  marker._transitionObj = halo;
  Icon(root, "Face", LadderIcons::Disc(), MARKER_SIZE * 0.86f, MenuStyle::INK);
  marker._outline =
      MenuStyle::Icon(root, "Ring", Centred({0, 0}, {MARKER_SIZE, MARKER_SIZE}), LadderIcons::Ring(), MenuStyle::GOLD);
  marker._trophy = Icon(root, "Trophy", LadderIcons::Trophy(), MARKER_SIZE * 0.62f, MenuStyle::GOLD);
  marker._win = Icon(root, "Win", LadderIcons::Tick(), MARKER_SIZE * 0.6f, {0.35f, 1, 0.45f, 1});
  marker._loss = Icon(root, "Loss", LadderIcons::Cross(), MARKER_SIZE * 0.55f, {1, 0.35f, 0.3f, 1});
  marker._pending = Icon(root, "Pending", LadderIcons::Dot(), MARKER_SIZE * 0.5f, {1, 1, 1, 0.85f});
  return marker;
}

// The balance in the top right corner, over the settings and no-ads buttons.
void CoinBadge(vb::Entity& menu, Tovi::Tournament& ladder) {
  vb::Image& card = MenuStyle::Card(
      menu, "Coins", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-24, -24}, .size = {250, 80}, .pivot = {1, 1}}, 40);
  MenuStyle::Icon(card.entity(), "Coin", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {46, 0}, .size = {60, 60}},
                  LadderIcons::Coin(), MenuStyle::GOLD);
  ladder._coinsTexts.push_back(MenuStyle::Text(
      card.entity(), "Balance", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {40, 0}, .size = {-100, 0}}, "0", 46));
}

// Left of the play button, mirroring the cars button on its right; hidden until a loss offers it.
vb::Entity& RematchButton(vb::Entity& playButton, Tovi::Tournament& ladder) {
  constexpr float OFFSET = 480;
  const vb::Vec2 size{340, 130};
  vb::Transform* parent = playButton.transform().parent();
  const vb::RectTransform& spot = vb::RectTransform::On(playButton);
  vb::Button& button = MenuStyle::BigButton(
      parent ? parent->entity() : playButton, "Rematch Button",
      {spot.anchorMin(), spot.anchorMax(), spot.anchoredPosition() + vb::Vec2(-OFFSET, 0), size, spot.pivot()}, MenuStyle::ORANGE,
      "REMATCH", 50,
      [target = vb::Ref<Tovi::Tournament>(ladder)] {
        if (Tovi::Tournament* t = target.get()) t->OnRematchPressed();
      },
      MenuIcons::Video());
  button.entity().SetActive(false);
  return button.entity();
}

} // namespace

int MarkerCount() {
  const std::vector<int>& games = LeagueTables::GamesPerLevel();
  return *std::max_element(games.begin(), games.end());
}

Tovi::Tournament& Build(const MenuBuilder::FrontEnd& frontEnd, const std::vector<vb::Ref<Tovi::Car>>& cars, Arena* arena,
                        const GameSounds& sounds) {
  vb::Entity& root = vb::Entity::Create("Ladder", &frontEnd.ladderSlot.transform());
  vb::RectTransform::On(root).Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {METER_SIZE + 140, 200}, {0.5f, 1});
  Tovi::Tournament& ladder = root.AddComponent<Tovi::Tournament>();
  LeagueTables::Apply(ladder, cars);
  ladder._meterSize = METER_SIZE;
  ladder._arena = arena;
  ladder._expandSfx = sounds.markerOpen;
  ladder._closeSfx = sounds.markerClose;

  ladder._levelText = MenuStyle::Text(
      root, "League Title", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {0, 76}, .pivot = {0.5f, 1}},
      "", 64, MenuStyle::GOLD);
  vb::Image& backdrop = MenuStyle::Card(
      root, "Bar Backdrop",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 8}, .size = {METER_SIZE + 130, 104}, .pivot = {0.5f, 0}},
      52);
  ladder._background = backdrop.entity();
  ladder._progressBar =
      MenuStyle::Bar(backdrop.entity(), "Progress Bar", Centred({0, 0}, {METER_SIZE, BAR_HEIGHT}), MenuStyle::GOLD);
  // The markers' row spans the bar, so a marker's x is its distance from the bar's left end.
  vb::Entity& row = vb::Entity::Create("Markers", &backdrop.entity().transform());
  vb::RectTransform::On(row).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {METER_SIZE, MARKER_SIZE}, {0.5f, 0.5f});
  for (int i = 0; i < MarkerCount(); ++i) ladder._gameMarkers.push_back(Marker(row, i));

  CoinBadge(frontEnd.mainMenu, ladder);
  ladder._playButton = frontEnd.playButton;
  ladder._rematchButton = RematchButton(frontEnd.playButton, ladder);
  frontEnd.ui._tournament = ladder;
  return ladder;
}

} // namespace LadderBuilder
