#pragma once

namespace vb {
class Entity;
}

/// The controls pop-up of the settings: for every driving action and the ball cam its two keys and its pad
/// button, each rebound by choosing it and pressing the new one; the default keys back; window or fullscreen.
namespace ControlsPanel {

/// Builds the pop-up (closed) under `parent`; returns its root (switch it on to open it).
vb::Entity& Build(vb::Entity& parent);

} // namespace ControlsPanel
