#include "content/frontend/LadderBuilder.h"

#include "content/UiBuilder.h"
#include "content/audio/GameSounds.h"
#include "content/frontend/LadderIcons.h"
#include "content/frontend/LeagueTables.h"
#include "content/frontend/MenuBuilder.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TransitionAnimator.h"
#include "game/frontend/UI.h"
#include "game/match/Arena.h"
#include "game/text/LocalText.h"
#include "game/tournament/GameMarker.h"
#include "game/tournament/Tournament.h"

#include <algorithm>

namespace LadderBuilder {
namespace {

// Wider than the default 300 units: seven markers of 64 units need the room on a 1920-wide menu.
constexpr float METER_SIZE = 560;
constexpr float MARKER_SIZE = 64;
constexpr float BAR_HEIGHT = 14;

const vb::Color GOLD{1, 0.82f, 0.25f, 1};
const vb::Color TRACK{0.05f, 0.07f, 0.16f, 0.85f};
const vb::Color BACKDROP{0.04f, 0.06f, 0.14f, 0.55f};

UiBuilder::Placement Centred(vb::Vec2 position, vb::Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }

vb::Entity& Icon(vb::Entity& parent, const char* name, std::shared_ptr<const vb::Texture2D> picture, float size,
                 const vb::Color& color) {
  return UiBuilder::Panel(parent, name, Centred({0, 0}, {size, size}), color, std::move(picture)).entity();
}

// One marker: ring, highlight halo (shown by a scale transition) and the four state icons.
GameMarker& Marker(vb::Entity& row, int index) {
  vb::Entity& root = vb::Entity::Create("Marker " + std::to_string(index), &row.transform());
  vb::RectTransform::On(root).Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {MARKER_SIZE, MARKER_SIZE}, {0.5f, 0.5f});
  GameMarker& marker = root.AddComponent<GameMarker>();
  vb::Entity& halo = Icon(root, "Highlight", LadderIcons::Halo(), MARKER_SIZE * 1.45f, {1, 1, 1, 0.9f});
  vb::TransitionAnimator& pulse = halo.AddComponent<vb::TransitionAnimator>();
  pulse.SetShow({vb::TransitionKind::Scale, 0.3f, vb::EaseType::OutBack});
  pulse.SetHide({vb::TransitionKind::Scale, 0.2f, vb::EaseType::InQuad});
  halo.SetActive(false);
  marker._transitionObj = halo;
  UiBuilder::Panel(root, "Face", Centred({0, 0}, {MARKER_SIZE * 0.8f, MARKER_SIZE * 0.8f}), TRACK, LadderIcons::Dot());
  marker._outline = UiBuilder::Panel(root, "Ring", Centred({0, 0}, {MARKER_SIZE, MARKER_SIZE}), GOLD, LadderIcons::Ring());
  marker._trophy = Icon(root, "Trophy", LadderIcons::Trophy(), MARKER_SIZE * 0.62f, GOLD);
  marker._win = Icon(root, "Win", LadderIcons::Tick(), MARKER_SIZE * 0.6f, {0.35f, 1, 0.45f, 1});
  marker._loss = Icon(root, "Loss", LadderIcons::Cross(), MARKER_SIZE * 0.55f, {1, 0.35f, 0.3f, 1});
  marker._pending = Icon(root, "Pending", LadderIcons::Dot(), MARKER_SIZE * 0.5f, {1, 1, 1, 0.85f});
  return marker;
}

vb::Slider& Bar(vb::Entity& parent) {
  vb::Image& track = UiBuilder::Panel(parent, "Progress Bar", Centred({0, 0}, {METER_SIZE, BAR_HEIGHT}), TRACK, LadderIcons::Pill());
  vb::Image& fill = UiBuilder::Panel(track.entity(), "Fill", {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, GOLD, LadderIcons::Pill());
  vb::Slider& bar = track.entity().AddComponent<vb::Slider>();
  bar.SetFillRect(&vb::RectTransform::On(fill.entity()));
  bar.SetInteractable(false);
  vb::ColorBlock colors = bar.colors();
  colors.disabledColor = vb::Color::white(); // shown as it is, though the player cannot drag it
  bar.SetColors(colors);
  return bar;
}

void CoinBadge(vb::Entity& parent, Tovi::Tournament& ladder) {
  vb::Image& pill = UiBuilder::Panel(parent, "Coins", {{1, 1}, {1, 1}, {-20, -20}, {230, 72}, {1, 1}}, BACKDROP, LadderIcons::Pill());
  UiBuilder::Panel(pill.entity(), "Coin", {{0, 0.5f}, {0, 0.5f}, {44, 0}, {56, 56}}, GOLD, LadderIcons::Coin());
  ladder._coinsTexts.push_back(UiBuilder::Text(pill.entity(), "Balance", {{0, 0}, {1, 1}, {40, 0}, {-96, 0}}, "0", 44,
                                               vb::TextAnchor::MiddleCenter));
}

vb::Entity& RematchButton(vb::Entity& playButton, Tovi::Tournament& ladder) {
  vb::Transform* parent = playButton.transform().parent();
  const vb::RectTransform& spot = vb::RectTransform::On(playButton);
  vb::Entity& holder = parent ? parent->entity() : playButton;
  vb::Button& button = UiBuilder::Button(holder, "Rematch Button", {spot.anchorMin(), spot.anchorMax(), spot.anchoredPosition(),
                                                                   spot.sizeDelta(), spot.pivot()},
                                         {1, 0.55f, 0.1f, 1});
  vb::Label& label = UiBuilder::Text(button.entity(), "Label", {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, "REMATCH", 54);
  label.entity().AddComponent<Tovi::LocalText>().SetKey("REMATCH");
  vb::Ref<Tovi::Tournament> target = ladder;
  button.onClick().AddListener([target] {
    if (Tovi::Tournament* t = target.get()) t->OnRematchPressed();
  });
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
  vb::RectTransform::On(root).Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {METER_SIZE + 140, 190}, {0.5f, 1});
  Tovi::Tournament& ladder = root.AddComponent<Tovi::Tournament>();
  LeagueTables::Apply(ladder, cars);
  ladder._meterSize = METER_SIZE;
  ladder._arena = arena;
  ladder._expandSfx = sounds.markerOpen;
  ladder._closeSfx = sounds.markerClose;

  ladder._levelText = UiBuilder::Text(root, "League Title", {{0, 1}, {1, 1}, {0, -8}, {0, 70}, {0.5f, 1}}, "", 60);
  vb::Image& backdrop = UiBuilder::Panel(root, "Bar Backdrop", {{0.5f, 0}, {0.5f, 0}, {0, 14}, {METER_SIZE + 120, 96}, {0.5f, 0}},
                                         BACKDROP, LadderIcons::Pill());
  ladder._background = backdrop.entity();
  ladder._progressBar = Bar(backdrop.entity());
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
