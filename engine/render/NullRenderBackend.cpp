#include "engine/render/NullRenderBackend.h"

#include "engine/core/Log.h"

namespace vb {

bool NullRenderBackend::ReadPixels(const Rect&, PixelImage&) {
  Log::Warning("Render", "no picture to read: running without a window");
  return false;
}

} // namespace vb
