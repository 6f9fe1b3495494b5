#pragma once

#include "content/UiBuilder.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>
#include <string>

namespace vb {
class Button;
class Entity;
class Image;
class Label;
class Slider;
struct Texture2D;
} // namespace vb
namespace Tovi {
class UI;
}

/// The look of the screens around the match: bright faces, large rounded buttons with a lip and a focus
/// ring, bold outlined text, dark rounded cards.
namespace MenuStyle {

using UiBuilder::Placement;

inline const vb::Color GREEN{0.16f, 0.78f, 0.25f, 1};
inline const vb::Color ORANGE{1.0f, 0.55f, 0.10f, 1};
inline const vb::Color BLUE{0.13f, 0.50f, 1.0f, 1};
inline const vb::Color PURPLE{0.60f, 0.30f, 0.95f, 1};
inline const vb::Color RED{0.92f, 0.20f, 0.25f, 1};
inline const vb::Color GOLD{1.0f, 0.80f, 0.16f, 1};
inline const vb::Color CARD{0.07f, 0.10f, 0.24f, 0.88f};
inline const vb::Color CARD_EDGE{0.25f, 0.45f, 0.95f, 1};
inline const vb::Color INK{0.04f, 0.05f, 0.12f, 1}; ///< outline of text
inline const vb::Color SOFT{0.78f, 0.85f, 1.0f, 1}; ///< secondary text
inline const vb::Color DIM{0, 0.02f, 0.08f, 0.72f}; ///< backdrop behind pop-ups
/// Height kept free at the bottom of the screen for the banner advert, in canvas units.
constexpr float BANNER_HEIGHT = 135;

/// Bold text with a dark outline; returns the label that holds the text (set it, the outline follows).
vb::Label& Text(vb::Entity& parent, const std::string& name, const Placement& place, const std::string& text, float size,
                const vb::Color& color = vb::Color::white(), vb::TextAnchor alignment = vb::TextAnchor::MiddleCenter);
/// Text() filled from a language key before its first frame.
vb::Label& KeyText(vb::Entity& parent, const std::string& name, const Placement& place, const std::string& key, float size,
                   const vb::Color& color = vb::Color::white(), vb::TextAnchor alignment = vb::TextAnchor::MiddleCenter);
/// Keeps a Text() label to one line at `size`, or smaller where its box is too narrow; returns the label.
vb::Label& OneLine(vb::Label& label, float size);
/// A dark rounded card with a bright rim.
vb::Image& Card(vb::Entity& parent, const std::string& name, const Placement& place, float radius = 36,
                const vb::Color& color = CARD);
/// A picture in a rectangle that lets the pointer through.
vb::Image& Icon(vb::Entity& parent, const std::string& name, const Placement& place, std::shared_ptr<const vb::Texture2D> picture,
                const vb::Color& color = vb::Color::white());
/// A large rounded button with a lip, a focus ring and a click that runs `onClick`; `key` is its caption's
/// language key (empty: no caption), `icon` an optional picture at its left.
vb::Button& BigButton(vb::Entity& parent, const std::string& name, const Placement& place, const vb::Color& face,
                      const std::string& key, float fontSize, std::function<void()> onClick,
                      std::shared_ptr<const vb::Texture2D> icon = nullptr);
/// A round button showing a picture (none: a plain face for the caller to fill).
vb::Button& RoundButton(vb::Entity& parent, const std::string& name, const Placement& place, const vb::Color& face,
                        std::shared_ptr<const vb::Texture2D> icon, std::function<void()> onClick);
/// A bar that shows a value (not operated by the player): a dark rounded track and a coloured fill; with
/// `base` the fill never shrinks below a short pill, for stats whose lowest value is still some of it.
vb::Slider& Bar(vb::Entity& parent, const std::string& name, const Placement& place, const vb::Color& fill, bool base = false);
/// A click that runs an operation of the front-end controller, found when the button is pressed.
std::function<void()> OnUi(void (Tovi::UI::*operation)());
/// A full-screen rectangle under `parent`.
vb::Entity& Screen(vb::Entity& parent, const std::string& name);

} // namespace MenuStyle
