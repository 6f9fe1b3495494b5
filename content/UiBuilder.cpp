#include "content/UiBuilder.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace UiBuilder {
namespace {

vb::Entity& Child(vb::Entity& parent, const std::string& name, const Placement& place) {
  vb::Entity& entity = vb::Entity::Create(name, &parent.transform());
  vb::RectTransform::On(entity).Place(place.anchorMin, place.anchorMax, place.position, place.size, place.pivot);
  return entity;
}

} // namespace

vb::Entity& Canvas(const std::string& name) {
  vb::Entity& root = vb::Entity::Create(name);
  vb::Canvas& canvas = root.AddComponent<vb::Canvas>();
  canvas.SetReferenceResolution({1920, 1080});
  canvas.SetMatchWidthOrHeight(0.5f);
  return root;
}

vb::Image& Panel(vb::Entity& parent, const std::string& name, const Placement& place, const vb::Color& color,
                 std::shared_ptr<const vb::Texture2D> picture) {
  vb::Image& image = Child(parent, name, place).AddComponent<vb::Image>();
  image.SetColor(color);
  if (picture) image.SetSprite(std::move(picture));
  return image;
}

vb::Label& Text(vb::Entity& parent, const std::string& name, const Placement& place, const std::string& text, float fontSize,
                vb::TextAnchor alignment, const vb::Color& color) {
  vb::Label& label = Child(parent, name, place).AddComponent<vb::Label>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(alignment);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  return label;
}

vb::Button& Button(vb::Entity& parent, const std::string& name, const Placement& place, const vb::Color& face) {
  vb::Entity& entity = Child(parent, name, place);
  entity.AddComponent<vb::Image>().SetColor(face);
  return entity.AddComponent<vb::Button>();
}

} // namespace UiBuilder
