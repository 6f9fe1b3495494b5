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
/// A rounded rectangle of `width` x `height` canvas units with corner `radius`, shaded light at the top to a
/// darker lip at the bottom, for button faces and panels (made once per size).
std::shared_ptr<const vb::Texture2D> RoundedRect(int width, int height, int radius, bool shaded = true);
/// The outline of such a rectangle, `thickness` canvas units wide: a focus ring.
std::shared_ptr<const vb::Texture2D> RoundedFrame(int width, int height, int radius, int thickness);
/// A coin seen face on, with a rim and a star stamped in it (grey levels, for a gold tint).
std::shared_ptr<const vb::Texture2D> Coin();
/// A cup on a stand.
std::shared_ptr<const vb::Texture2D> Trophy();
/// A chevron pointing right (`left`: pointing left).
std::shared_ptr<const vb::Texture2D> Chevron(bool left);
/// A cog wheel.
std::shared_ptr<const vb::Texture2D> Gear();
/// A film camera: the mark of a button that plays a video advert.
std::shared_ptr<const vb::Texture2D> Video();
/// Two stacked cards.
std::shared_ptr<const vb::Texture2D> Cards();
/// An on-screen stick: a knob in a ring.
std::shared_ptr<const vb::Texture2D> Stick();
/// Two steering buttons: a left and a right arrow.
std::shared_ptr<const vb::Texture2D> Arrows();
/// A padlock.
std::shared_ptr<const vb::Texture2D> Lock();
/// A soft round glow, bright in the middle and fading to nothing at the rim.
std::shared_ptr<const vb::Texture2D> Glow();

} // namespace MenuIcons
