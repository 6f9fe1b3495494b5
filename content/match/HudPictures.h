#pragma once

#include <memory>

namespace vb {
struct Texture2D;
}

/// White pictures for the match interface, drawn in code (tinted by each image's colour).
namespace HudPictures {

/// A rounded rectangle of `width` x `height` pixels with corners of `radius` pixels.
std::shared_ptr<const vb::Texture2D> RoundedRect(int width, int height, float radius);
/// A filled disc.
std::shared_ptr<const vb::Texture2D> Disc(int size);
/// A ring whose stroke is `thickness` of the radius (0..1).
std::shared_ptr<const vb::Texture2D> Ring(int size, float thickness);
/// A fat chevron pointing right (flip the image for left).
std::shared_ptr<const vb::Texture2D> Chevron(int size);

} // namespace HudPictures
