#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace vb {
class Button;
class Entity;
} // namespace vb

/// Small helpers that assemble interface entities for the scenes.
namespace UiBuilder {

/// Where a rectangle sits in its parent: anchors, offset from the anchor, size and pivot.
struct Placement {
  vb::Vec2 anchorMin{0.5f, 0.5f};
  vb::Vec2 anchorMax{0.5f, 0.5f};
  vb::Vec2 position;
  vb::Vec2 size{100, 100};
  vb::Vec2 pivot{0.5f, 0.5f};
};

/// A root canvas laid out for a 1920 x 1080 reference screen.
vb::Entity& Canvas(const std::string& name);
/// A rectangle with an image (plain colour, or a picture tinted by the colour).
vb::Image& Panel(vb::Entity& parent, const std::string& name, const Placement& place, const vb::Color& color,
                 std::shared_ptr<const vb::Texture2D> picture = nullptr);
/// A text label filling its rectangle.
vb::Label& Text(vb::Entity& parent, const std::string& name, const Placement& place, const std::string& text, float fontSize,
                vb::TextAnchor alignment = vb::TextAnchor::MiddleCenter, const vb::Color& color = vb::Color::white());
/// A button with a coloured face; the caller adds its label or icon as children.
vb::Button& Button(vb::Entity& parent, const std::string& name, const Placement& place, const vb::Color& face);

} // namespace UiBuilder
