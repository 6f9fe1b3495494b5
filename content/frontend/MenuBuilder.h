#pragma once

class SoundManager;
namespace vb {
class Entity;
}
namespace Tovi {
class UI;
}

/// The front end of the game scene: the main menu, the car-select screen, the reward screen, the
/// more-coins and more-cars pop-ups, the settings, the floating notice and the `UI` controller that
/// runs them. It holds the game's title, the result label, the settings panel and the name filter too,
/// so the scene assembly adds none of those itself.
namespace MenuBuilder {

/// What the other builders of the game scene hang their parts on.
struct FrontEnd {
  Tovi::UI& ui;
  vb::Entity& mainMenu;    ///< the main menu panel
  vb::Entity& ladderSlot;  ///< top centre of the menu: the league title and ladder bar go here
  vb::Entity& giftSlot;    ///< left side of the menu: the daily-gift button goes here
  vb::Entity& gameplayHud; ///< the in-match interface (UI._gameplayHud); the match builder fills it
  vb::Entity& playButton;  ///< the menu's play button (the ladder puts its rematch button on its spot)
};

/// Builds the front end under `canvas` (a root canvas). Call once per game scene, after the sound manager.
/// The match builder then sets `ui._scoreboardObj` and fills `_userNames`; the ladder and tutorial
/// builders set `ui._tournament` and `ui._bigTutorial`.
FrontEnd Build(vb::Entity& canvas, SoundManager& sound);

} // namespace MenuBuilder
