#include "tests/scenes/OverlayPanel.h"

#include "engine/render/RenderSystem.h"

namespace vb {

OverlayPanel::OverlayPanel() : stripes(std::make_shared<Texture2D>()) {
  stripes->width = 8;
  stripes->height = 1;
  stripes->format = Texture2D::Format::Alpha8;
  stripes->smooth = false;
  stripes->pixels = {255, 0, 255, 0, 255, 0, 255, 0};
}

void OverlayPanel::LateUpdate() {
  RenderSystem* render = RenderSystem::active();
  if (!render) return;
  DrawList2D& overlay = render->overlay();
  overlay.AddQuad(panel.position(), {panel.xMax(), panel.yMax()}, {0, 0}, {1, 1}, panelColor);
  overlay.AddQuad(strip.position(), {strip.xMax(), strip.yMax()}, {0, 0}, {1, 1}, Color::white(), stripes);
}

} // namespace vb
