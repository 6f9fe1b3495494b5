#pragma once

#include <memory>

namespace vb {
struct Texture2D;
}

/// Pictures drawn in code for the menu's switches: white shapes on transparency, tinted by the image.
namespace MenuIcons {

/// A loudspeaker with sound waves (effects on); `crossed` adds a slash (effects off).
std::shared_ptr<const vb::Texture2D> Speaker(bool crossed);
/// A pair of quavers (music on); `crossed` adds a slash (music off).
std::shared_ptr<const vb::Texture2D> Note(bool crossed);
/// A disc with a soft rim, for round button faces.
std::shared_ptr<const vb::Texture2D> Disc();

} // namespace MenuIcons
