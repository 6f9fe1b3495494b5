#include "bench/render/BenchHud.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

#include <cmath>

namespace vb {
void BenchHud::LateUpdate() {
  DrawList2D& overlay = RenderSystem::active()->overlay();
  const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float pulse = 0.5f + 0.5f * std::sin(Time::time() * 3);
  // Twenty columns of ten small panels along the top and bottom edges, with a bar that fills.
  for (int i = 0; i < QUADS; ++i) {
    const int column = i % 20, row = i / 20;
    const float x = 20 + static_cast<float>(column) * (w - 40) / 20;
    const float y = row < 5 ? 10 + static_cast<float>(row) * 22 : h - 20 - static_cast<float>(row - 4) * 22;
    const float width = (w - 40) / 20 - 6 - (i % 7 == 0 ? (1 - pulse) * 30 : 0);
    overlay.AddQuad({x, y}, {x + width, y + 16}, {0, 0}, {1, 1},
                    Color(0.1f + 0.04f * static_cast<float>(column % 5), 0.2f, 0.5f, 0.75f));
  }
}

} // namespace vb
