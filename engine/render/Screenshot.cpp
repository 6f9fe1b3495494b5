#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageIo.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"

namespace vb {

bool Screenshot::ReadPixels(const Rect& pixels, PixelImage& image) {
  RenderSystem* render = RenderSystem::active();
  if (!render) {
    Log::Error("Render", "no render system to read the screen from");
    return false;
  }
  return render->ReadPixels(pixels, image);
}

bool Screenshot::SavePng(const std::string& path) {
  return SavePng(path, Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

bool Screenshot::SavePng(const std::string& path, const Rect& pixels) {
  PixelImage image;
  if (!ReadPixels(pixels, image) || !ImageIo::WritePng(path, image)) return false;
  Log::Info("Render", "saved " + std::to_string(image.width) + "x" + std::to_string(image.height) + " screenshot " + path);
  return true;
}

} // namespace vb
