#include "tests/scenes/SceneLabels.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/scenes/UiHost.h"

#include <string>

namespace vb {
namespace {

constexpr float LINE_HEIGHT = 40;
constexpr float MARGIN = 16;

// One line per language; the gold word of each is set with a colour tag, some with a size tag.
const char* const LINES[] = {
    "English: <color=#FFD700>Goal!</color> Victory",
    "Deutsch: <color=#FFD700>Tor!</color> Größe <size=20>übermäßig</size>",
    "Français : <color=#FFD700>But !</color> Été à Noël",
    "Español: <color=#FFD700>¡Gol!</color> Campeón niño",
    "Italiano: <color=#FFD700>Gol!</color> Città <size=20>perché</size>",
    "Português: <color=#FFD700>Golo!</color> Ação não",
    "Türkçe: <color=#FFD700>Gol!</color> Şampiyon ğüşıİçö",
};

} // namespace

std::vector<Ref<Label>> SceneLabels::Build() {
  Entity& root = Entity::Create("Interface");
  root.AddComponent<Canvas>().SetReferenceResolution({1280, 720});
  root.AddComponent<UiHost>();

  const float panelHeight = LINE_HEIGHT * static_cast<float>(std::size(LINES)) + MARGIN;
  Entity& panel = Entity::Create("Language Panel", &root.transform());
  RectTransform::On(panel).Place({0, 1}, {0, 1}, {MARGIN, -MARGIN}, {520, panelHeight}, {0, 1});
  panel.AddComponent<Image>().SetColor({0.05f, 0.05f, 0.10f, 0.85f});

  std::vector<Ref<Label>> labels;
  float y = -MARGIN * 0.5f;
  for (const char* line : LINES) {
    Entity& entity = Entity::Create("Label", &panel.transform());
    RectTransform::On(entity).Place({0, 1}, {1, 1}, {0, y}, {-2 * MARGIN, LINE_HEIGHT}, {0.5f, 1});
    Label& label = entity.AddComponent<Label>();
    label.SetText(line);
    label.SetFontSize(26);
    label.SetAlignment(TextAnchor::MiddleLeft);
    labels.emplace_back(label);
    y -= LINE_HEIGHT;
  }
  return labels;
}

} // namespace vb
