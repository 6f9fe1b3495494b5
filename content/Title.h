#pragma once

#include "content/UiBuilder.h"

/// The game's name as the screens show it, in two colours.
namespace Title {

void Build(vb::Entity& canvas, const UiBuilder::Placement& place, float fontSize);

} // namespace Title
