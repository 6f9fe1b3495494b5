#include "content/Title.h"

#include "content/frontend/MenuStyle.h"
#include "engine/ui/Label.h"

namespace Title {

void Build(vb::Entity& canvas, const UiBuilder::Placement& place, float fontSize) {
  MenuStyle::Text(canvas, "Title", place, "<color=#FFD23F>Vroom</color><color=#FFFFFF>Ball</color>", fontSize);
}

} // namespace Title
