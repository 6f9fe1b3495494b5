#include "engine/core/Screen.h"

namespace vb {
namespace {

int g_width = 1280;
int g_height = 720;

} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
  if (width > 0 && height > 0) {
    g_width = width;
    g_height = height;
  }
}

} // namespace vb
