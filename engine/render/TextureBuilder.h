#pragma once

#include "engine/render/DrawList2D.h"

#include <memory>

namespace vb {

/// Pictures made in code.
class TextureBuilder {
public:
  /// An Alpha8 square, opaque in the middle and fading smoothly to nothing at the rim (particles).
  static std::shared_ptr<Texture2D> SoftDot(int size = 64);
};

} // namespace vb
