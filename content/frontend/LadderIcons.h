#pragma once

#include <memory>

namespace vb {
struct Texture2D;
}

/// Pictures drawn in code for the ladder bar and the gift button: white shapes on transparency, tinted
/// by the image that shows them.
namespace LadderIcons {

/// A thick ring: the marker's outline.
std::shared_ptr<const vb::Texture2D> Ring();
/// A soft halo ring, the current game's highlight.
std::shared_ptr<const vb::Texture2D> Halo();
/// A tick: a won game.
std::shared_ptr<const vb::Texture2D> Tick();
/// A cross: a lost game.
std::shared_ptr<const vb::Texture2D> Cross();
/// A dot: a game still to play.
std::shared_ptr<const vb::Texture2D> Dot();
/// A cup with handles on a foot: the championship game.
std::shared_ptr<const vb::Texture2D> Trophy();
/// A wrapped box with a bow: the daily gift.
std::shared_ptr<const vb::Texture2D> GiftBox();
/// A coin with a rim and a star.
std::shared_ptr<const vb::Texture2D> Coin();
/// A filled disc: the marker's face.
std::shared_ptr<const vb::Texture2D> Disc();

} // namespace LadderIcons
