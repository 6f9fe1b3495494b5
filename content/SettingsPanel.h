#pragma once

namespace vb {
class Entity;
}
class SoundManager;

/// The settings pop-up of the main menu: effects and music switches with their on and off icons, the
/// graphics quality, the seven language buttons, the computer players, goal replays on or off, and "reset
/// progress" behind a confirmation.
namespace SettingsPanel {

/// The pop-up's entities; all belong to the scene.
struct Parts {
  vb::Entity& root;     ///< the dimmed backdrop holding the panel; switch it on to open the settings
  vb::Entity& panel;    ///< the panel itself
  vb::Entity& confirm;  ///< the reset confirmation, over the panel
  vb::Entity& controls; ///< the key and pad bindings and the display mode, over the panel
};

/// Builds the pop-up (closed) under the canvas and gives the sound manager the switches' icons.
Parts Build(vb::Entity& canvas, SoundManager& sound);

} // namespace SettingsPanel
