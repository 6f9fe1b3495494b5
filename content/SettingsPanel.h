#pragma once

namespace vb {
class Entity;
}
class SoundManager;

/// The settings panel the main menu carries: effects and music switches with their on and off icons,
/// and the seven language buttons.
namespace SettingsPanel {

/// Builds the panel under the canvas and gives the sound manager the switches' icons.
vb::Entity& Build(vb::Entity& canvas, SoundManager& sound);

} // namespace SettingsPanel
