#include "engine/core/Screen.h"

namespace vb {
namespace {

int g_width = 1280;
int g_height = 720;
bool g_fullscreen = false;

std::function<bool(bool)>& Handler() {
  static std::function<bool(bool)> handler;
  return handler;
}

} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
  if (width > 0 && height > 0) {
    g_width = width;
    g_height = height;
  }
}

bool Screen::fullscreen() { return g_fullscreen; }

bool Screen::RequestFullscreen(bool fullscreen) { return Handler() && Handler()(fullscreen); }

void Screen::SetFullscreenHandler(std::function<bool(bool)> handler) { Handler() = std::move(handler); }

void Screen::SetFullscreenState(bool fullscreen) { g_fullscreen = fullscreen; }

} // namespace vb
