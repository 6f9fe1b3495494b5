/*
 * Builds one of two pop-ups, for cards or for coins, from a single layout. A Recipe holds what
 * differs between them apart from the sound: the texts, the prize ranges and the picture. Build()
 * copies the ranges and keys into an AddItemsScreen on the backdrop and gives it the labels and
 * buttons it works on. Its buttons call back into that screen through a Ref.
 */
#include "content/frontend/PopupBuilder.h"

#include "content/MenuIcons.h"
#include "content/audio/GameSounds.h"
#include "content/frontend/LadderIcons.h"
#include "content/frontend/MenuStyle.h"
#include "engine/core/Entity.h"
#include "engine/services/FileLocations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TransitionAnimator.h"
#include "game/frontend/AddItemsScreen.h"

namespace PopupBuilder {
namespace {

/// What sets the two pop-ups apart.
struct Recipe {
  const char* name;
  const char* titleKey;
  const char* adKey;
  const char* noAdsKey;
  vb::Vec2Int cards; ///< cards an advert grants: min inclusive, max exclusive
  vb::Vec2Int coins; ///< a draw above 0 grants coins
  // True shows the cards picture in light purple, false the coin in gold.
  bool cardsIcon;
};

// An advert for cards gives 1 or 2 of the car on show; one for coins always gives coins (a quarter of a
// league prize draw), so watching is always worth it.
const Recipe CARDS{"More Cars", "NOT_ENOUGH_CARDS", "MORE_CARS_AD", "MORE_CARS_NO_AD", {1, 3}, {0, 0}, true};
// With the upper end excluded, {1, 2} can only draw 1, which is above 0 and so grants coins; {0,
// 0} leaves no cards to give.
const Recipe COINS{"More Coins", "NOT_ENOUGH_COINS", "MORE_COINS_AD", "MORE_COINS_NO_AD", {0, 0}, {1, 2}, false};

// Goes through Show(false) and not SetActive(false), so that the screen can fade out first. The Ok
// button and the cross share it.
std::function<void()> Close(Tovi::AddItemsScreen& screen) {
  return [target = vb::Ref<Tovi::AddItemsScreen>(screen)] {
    if (target) target->Show(false);
  };
}

} // namespace

Tovi::AddItemsScreen& Build(vb::Entity& root, Kind kind) {
  const Recipe& recipe = kind == Kind::Cards ? CARDS : COINS;
  vb::Entity& dim =
      UiBuilder::Panel(root, recipe.name, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {0, 0}},
                       MenuStyle::DIM)
          .entity();
  Tovi::AddItemsScreen& screen = dim.AddComponent<Tovi::AddItemsScreen>();
  // Makes closing use the hide transition of the animator added below, which sits on the same
  // entity.
  screen._useTransitionForClose = true;
  vb::TransitionAnimator& motion = dim.AddComponent<vb::TransitionAnimator>();
  motion.SetShow({vb::TransitionKind::Fade, 0.2f, vb::EaseType::OutQuad});
  motion.SetHide({vb::TransitionKind::Fade, 0.2f, vb::EaseType::OutQuad});
  screen._carRange = recipe.cards;
  screen._coinRange = recipe.coins;
  screen._adString = recipe.adKey;
  screen._noAdsString = recipe.noAdsKey;

  vb::Entity& card =
      MenuStyle::Card(dim, "Card", {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {0, 0}, .size = {900, 600}},
                      48)
          .entity();
  MenuStyle::Icon(card, "Picture", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -95}, .size = {140, 140}},
                  recipe.cardsIcon ? MenuIcons::Cards() : MenuIcons::Coin(),
                  recipe.cardsIcon ? vb::Color{0.75f, 0.6f, 1, 1} : MenuStyle::GOLD);
  screen._title = MenuStyle::KeyText(
      card, "Title",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -175}, .size = {840, 80}, .pivot = {0.5f, 1}},
      recipe.titleKey, 60, MenuStyle::GOLD);
  // Left empty here: the screen gets this label along with both keys, `_adString` and
  // `_noAdsString`, to word it.
  vb::Label& text = MenuStyle::Text(
      card, "Text", {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {0, -40}, .size = {800, 130}}, "", 38,
      MenuStyle::SOFT);
  text.SetWrap(true);
  screen._text = text;
  vb::Ref<Tovi::AddItemsScreen> target = screen;
  // Watch and Ok share this one place, so only one of them may show at a time; the screen gets
  // both as entities to switch.
  const UiBuilder::Placement buttonPlace{
      .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 110}, .size = {560, 130}};
  // The advert button comes before the ok button, so the first arrow key press finds whichever shows.
  vb::Button& ad = MenuStyle::BigButton(
      card, "Watch", buttonPlace, MenuStyle::PURPLE, "WATCH_VIDEO", 56,
      [target] {
        if (target) target->OnAdPressed();
      },
      MenuIcons::Video());
  screen._adButton = ad.entity();
  screen._okButton = MenuStyle::BigButton(card, "Ok", buttonPlace, MenuStyle::BLUE, "OK", 60, Close(screen)).entity();
  // Its centre is 14 in from the card's top right corner, so at a size of 100 it stands out 36
  // past both edges.
  MenuStyle::RoundButton(
      card, "Close",
      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-14, -14}, .size = {100, 100}, .pivot = {0.5f, 0.5f}},
      MenuStyle::RED, LadderIcons::Cross(), Close(screen));

  const GameSounds& sounds = GameSounds::Get(vb::FileLocations::Join(vb::FileLocations::dataDir(), GameSounds::FOLDER));
  // Chosen here and not in the Recipe, because the recipes are constants and the clips are known
  // only once the sounds have been fetched.
  screen._sfx = kind == Kind::Cards ? sounds.levelUp : sounds.coinChime;
  // Switched off directly, without Show(false), so no closing fade is started while the scene is
  // being built.
  dim.SetActive(false);
  return screen;
}

} // namespace PopupBuilder
