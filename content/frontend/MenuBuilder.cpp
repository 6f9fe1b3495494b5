#include "content/frontend/MenuBuilder.h"

#include "content/MenuIcons.h"
#include "content/SettingsPanel.h"
#include "content/Title.h"
#include "content/frontend/CarOnShow.h"
#include "content/frontend/DriverNames.h"
#include "content/frontend/FloatAway.h"
#include "content/frontend/MenuNavigation.h"
#include "content/frontend/MenuStyle.h"
#include "content/frontend/PauseBuilder.h"
#include "content/frontend/PopupBuilder.h"
#include "content/frontend/QuickMatchBuilder.h"
#include "content/frontend/ResultBuilder.h"
#include "content/frontend/RewardBuilder.h"
#include "content/frontend/SelectCarBuilder.h"
#include "engine/core/Entity.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdManager.h"
#include "game/frontend/AddItemsScreen.h"
#include "game/frontend/BigTutorial.h"
#include "game/frontend/BindingCapture.h"
#include "game/frontend/QuickMatchScreen.h"
#include "game/frontend/RewardScreen.h"
#include "game/frontend/SelectCar.h"
#include "game/frontend/UI.h"
#include "game/match/MatchPause.h"
#include "game/match/ResultScreen.h"
#include "game/shell/Game.h"
#include "game/text/LocalText.h"
#include "game/text/ProfanityFilter.h"

namespace MenuBuilder {
namespace {

using MenuStyle::Placement;

vb::InputField& NameField(vb::Entity& menu) {
  vb::Image& pill =
      MenuStyle::Card(menu, "Name Field",
                      {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {40, -180}, .size = {460, 96}, .pivot = {0, 1}}, 40);
  vb::InputField& field = pill.entity().AddComponent<vb::InputField>();
  field.SetCharacterLimit(16);
  field.SetCaretColor(MenuStyle::GOLD);
  vb::Label& text =
      UiBuilder::Text(pill.entity(), "Text", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {-70, 0}}, "",
                      44, vb::TextAnchor::MiddleLeft);
  text.SetLiteralText("");
  vb::Label& hint = UiBuilder::Text(pill.entity(), "Placeholder",
                                    {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {-70, 0}}, "YOUR_NAME",
                                    40, vb::TextAnchor::MiddleLeft, {0.6f, 0.68f, 0.9f, 1});
  hint.entity().AddComponent<Tovi::LocalText>().SetKey("YOUR_NAME");
  field.SetTextComponent(&text);
  field.SetPlaceholder(&hint);
  return field;
}

/// The car on show: its name between the browse arrows, and the car button.
void CarRow(vb::Entity& menu) {
  vb::Label& name = MenuStyle::Text(
      menu, "Car Name",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, MenuStyle::BANNER_HEIGHT + 330}, .size = {760, 100}}, "",
      76, MenuStyle::GOLD);
  name.entity().AddComponent<CarOnShow>()._label = name;
  auto openAndBrowse = [](void (Tovi::UI::*step)()) {
    return [step] {
      Tovi::UI* ui = Tovi::Game::ui();
      if (!ui) return;
      ui->OpenSelectCar();
      (ui->*step)();
    };
  };
  MenuStyle::RoundButton(
      menu, "Previous Car",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {-470, MenuStyle::BANNER_HEIGHT + 330}, .size = {120, 120}},
      MenuStyle::BLUE, MenuIcons::Chevron(true), openAndBrowse(&Tovi::UI::OnPrevCar));
  MenuStyle::RoundButton(
      menu, "Next Car",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {470, MenuStyle::BANNER_HEIGHT + 330}, .size = {120, 120}},
      MenuStyle::BLUE, MenuIcons::Chevron(false), openAndBrowse(&Tovi::UI::OnNextCar));
  MenuStyle::BigButton(
      menu, "Cars Button",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {480, MenuStyle::BANNER_HEIGHT + 110}, .size = {300, 130}},
      MenuStyle::BLUE, "CARS", 54, MenuStyle::OnUi(&Tovi::UI::OpenSelectCar), MenuIcons::Cards());
}

/// The settings and no-ads buttons under the coin balance; returns the settings button.
vb::Button& TopRight(vb::Entity& menu, Tovi::UI& ui) {
  vb::Button& settings = MenuStyle::RoundButton(
      menu, "Settings Button", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-80, -170}, .size = {120, 120}},
      MenuStyle::BLUE, MenuIcons::Gear(), {});
  vb::Button& noAds = MenuStyle::BigButton(
      menu, "No Ads Button", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-320, -170}, .size = {340, 110}},
      MenuStyle::RED, "NO_ADS", 40,
      [] {
        Tovi::UI* front = Tovi::Game::ui();
        if (!front) return;
        front->OnNoAdsPurchased();
        if (front->_noAdsButtonObj) front->_noAdsButtonObj->SetActive(false);
      },
      MenuIcons::Video());
  ui._noAdsButtonObj = noAds.entity();
  // Bought before: the button is not offered again.
  if (vb::Prefs::GetInt(AdManager::NO_ADS, 0) != 0) noAds.entity().SetActive(false);
  return settings;
}

struct Menu {
  vb::Entity& root;
  vb::Entity& play;
  vb::Button& settings;
};

Menu MainMenu(vb::Entity& root, Tovi::UI& ui) {
  vb::Entity& menu = MenuStyle::Screen(root, "Main Menu");
  // The play button comes first, so the first arrow key press puts the focus on it.
  vb::Button& play = MenuStyle::BigButton(
      menu, "Play Button",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, MenuStyle::BANNER_HEIGHT + 110}, .size = {560, 150}},
      MenuStyle::GREEN, "PLAY", 92, MenuStyle::OnUi(&Tovi::UI::OnPlayPressed));
  MenuStyle::BigButton(
      menu, "Quick Match Button",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {-480, MenuStyle::BANNER_HEIGHT + 110}, .size = {300, 130}},
      MenuStyle::ORANGE, "QUICK_MATCH", 40, MenuStyle::OnUi(&Tovi::UI::OpenQuickMatch));
  Title::Build(menu, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {40, -24}, .size = {620, 130}, .pivot = {0, 1}}, 104);
  ui._lastResultText = MenuStyle::KeyText(
      menu, "Ready",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, MenuStyle::BANNER_HEIGHT + 230}, .size = {900, 90}},
      "READY", 64);
  CarRow(menu);
  ui._userNameField = NameField(menu);
  vb::Button& settings = TopRight(menu, ui);
  return {menu, play.entity(), settings};
}

vb::Entity& Slot(vb::Entity& menu, const std::string& name, const Placement& place) {
  vb::Entity& slot = vb::Entity::Create(name, &menu.transform());
  vb::RectTransform::On(slot).Place(place.anchorMin, place.anchorMax, place.position, place.size, place.pivot);
  return slot;
}

void FloatingNotice(vb::Entity& root, Tovi::UI& ui) {
  vb::Label& notice = MenuStyle::Text(
      root, "Notice", {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {0, 120}, .size = {1300, 200}}, "", 60,
      MenuStyle::GOLD);
  notice.entity().AddComponent<FloatAway>();
  notice.entity().SetActive(false);
  ui._floatAwayText = notice;
}

void Navigation(vb::Entity& root, Tovi::UI& ui, const SettingsPanel::Parts& settings, vb::Entity& menu, Tovi::MatchPause& pause,
                Tovi::ResultScreen& result) {
  MenuNavigation& nav = root.AddComponent<MenuNavigation>();
  vb::Ref<Tovi::UI> front = ui;
  auto shownEntity = [](vb::Entity* entity) {
    return [ref = vb::Ref<vb::Entity>(entity)] { return ref && ref->activeInHierarchy(); };
  };
  auto popup = [](const vb::Ref<Tovi::AddItemsScreen>& screen) {
    return MenuNavigation::Layer{screen ? screen->name() : "", screen ? &screen->entity() : nullptr,
                                 [screen] { return screen && screen->isShown(); },
                                 [screen] {
                                   if (screen) screen->Show(false);
                                 }};
  };
  auto closes = [](vb::Entity& entity) {
    return [ref = vb::Ref<vb::Entity>(entity)] {
      if (ref) ref->SetActive(false);
    };
  };
  nav._layers = {
      // Built later over the match (its root is not known here); Escape closes it as its button does.
      {"Tutorial", nullptr, [front] { return front && front->_bigTutorial && front->_bigTutorial->entity().activeInHierarchy(); },
       [front] {
         if (front && front->_bigTutorial) front->_bigTutorial->CloseIfDone();
       }},
      {"Confirm", &settings.confirm, shownEntity(&settings.confirm), closes(settings.confirm)},
      // Escape first gives up waiting for a key, then closes the controls.
      {"Controls", &settings.controls, shownEntity(&settings.controls),
       [ref = vb::Ref<vb::Entity>(settings.controls)] {
         Tovi::BindingCapture* capture = ref ? ref->GetComponent<Tovi::BindingCapture>() : nullptr;
         if (capture && capture->StopListening()) return;
         if (ref) ref->SetActive(false);
       }},
      {"Settings", &settings.root, shownEntity(&settings.root), closes(settings.root)},
      {"Leave Confirm", pause._confirm.get(), shownEntity(pause._confirm.get()),
       [ref = vb::Ref<Tovi::MatchPause>(pause)] {
         if (ref) ref->CancelLeave();
       }},
      {"Result", result._screen.get(), shownEntity(result._screen.get()),
       [ref = vb::Ref<Tovi::ResultScreen>(result)] {
         if (ref) ref->Continue();
       }},
      {"Pause", pause._screen.get(), shownEntity(pause._screen.get()),
       [ref = vb::Ref<Tovi::MatchPause>(pause)] {
         if (ref) ref->Back();
       }},
      popup(ui._moreCarsScreen),
      popup(ui._moreCoinsScreen),
      {"Reward", ui._rewardScreen ? &ui._rewardScreen->entity() : nullptr,
       [front] { return front && front->_rewardScreen && front->_rewardScreen->isShown(); },
       // Once the prize shows, Escape collects it as the collect button does (a gift has no other way out).
       [front] {
         if (front && front->_rewardScreen && front->_rewardScreen->canCollect()) front->_rewardScreen->CollectAndHide();
       }},
      {"Quick Match", ui._quickMatchScreen ? &ui._quickMatchScreen->entity() : nullptr,
       [front] { return front && front->_quickMatchScreen && front->_quickMatchScreen->isShown(); },
       [front] {
         if (front) front->CloseQuickMatch();
       }},
      {"Select Car", ui._selectCar ? &ui._selectCar->entity() : nullptr,
       [front] { return front && front->_selectCar && front->_selectCar->entity().activeInHierarchy(); },
       [front] {
         if (front && front->_selectCar && !front->_selectCar->isUpgrading()) front->CloseSelectCarAndRevert();
       }},
      {"Main Menu", &menu, shownEntity(&menu), {}},
  };
}

} // namespace

FrontEnd Build(vb::Entity& canvas, SoundManager& sound) {
  vb::Entity& root = MenuStyle::Screen(canvas, "Front End");
  vb::Entity& uiHolder = vb::Entity::Create("UI");
  Tovi::UI& ui = uiHolder.AddComponent<Tovi::UI>();
  ui._profanityFilter = uiHolder.AddComponent<ProfanityFilter>();
  ui._userNames = DriverNames::All();

  vb::Entity& hud = MenuStyle::Screen(root, "Gameplay HUD");
  hud.SetActive(false);
  const Menu built = MainMenu(root, ui);
  vb::Entity& menu = built.root;
  vb::Entity& ladder =
      Slot(menu, "Ladder Slot",
           {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -20}, .size = {720, 200}, .pivot = {0.5f, 1}});
  vb::Entity& gift =
      Slot(menu, "Gift Slot", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {160, 10}, .size = {240, 260}});
  ui._mainMenu = menu;
  ui._gameplayHud = hud;
  ui._selectCar = SelectCarBuilder::Build(root);
  ui._rewardScreen = RewardBuilder::Build(root);
  ui._quickMatchScreen = QuickMatchBuilder::Build(root);
  ui._moreCarsScreen = PopupBuilder::Build(root, PopupBuilder::Kind::Cards);
  ui._moreCoinsScreen = PopupBuilder::Build(root, PopupBuilder::Kind::Coins);
  // The pause screen draws over the match; the settings pop-up (which it opens) and the notice over every screen.
  const PauseBuilder::Parts paused = PauseBuilder::Build(canvas);
  Tovi::ResultScreen& result = ResultBuilder::Build(canvas);
  const SettingsPanel::Parts settings = SettingsPanel::Build(canvas, sound);
  for (vb::Button* opens : {&built.settings, &paused.settings})
    opens->onClick().AddListener([ref = vb::Ref<vb::Entity>(settings.root)] {
      if (ref) ref->SetActive(true);
    });
  FloatingNotice(canvas, ui);
  Navigation(root, ui, settings, menu, paused.pause, result);
  return {ui, menu, ladder, gift, hud, built.play};
}

} // namespace MenuBuilder
