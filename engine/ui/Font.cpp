#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/FontLocator.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace vb {
namespace {

constexpr const char* DEFAULT_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* FALLBACK_FAMILY = "DejaVu Sans"; ///< what fontconfig is asked for when a file fails
constexpr int PADDING = 1;                             ///< empty texels between glyphs, so filtering never bleeds a neighbour in
constexpr int WHITE_BLOCK = 4;                         ///< side of the white block; its centre texel is sampled

uint64_t KeyOf(char32_t codePoint, int pixelSize, bool drawn) {
  return (static_cast<uint64_t>(codePoint) << 17) | (static_cast<uint64_t>(pixelSize) << 1) | (drawn ? 1 : 0);
}

/// Glyphs are drawn only where someone sees them; an unseen world measures them.
bool GlyphsAreDrawn() { return !World::Exists() || World::Current().hasView(); }

float FromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

} // namespace

Font::Font(const std::string& path) {
  if (FT_Init_FreeType(&_library) != 0) {
    Log::Error("Font", "FreeType could not start");
    _library = nullptr;
    return;
  }
  if (!Open(path)) OpenInstalled(path);
}

const std::vector<std::shared_ptr<Texture2D>>& Font::pages() {
  if (_pages.empty()) AddFirstPage();
  return _pages;
}

Vec2 Font::whiteUv() {
  if (_pages.empty()) AddFirstPage();
  return _whiteUv;
}

void Font::AddFirstPage() {
  AddPage();
  const Placement white = Allocate(WHITE_BLOCK, WHITE_BLOCK);
  Texture2D& page = *_pages[0];
  for (int y = 0; y < WHITE_BLOCK; ++y)
    std::fill_n(page.pixels.begin() + (white.y + y) * PAGE_SIDE + white.x, WHITE_BLOCK, uint8_t{255});
  const float centre = WHITE_BLOCK * 0.5f;
  _whiteUv = {(white.x + centre) / PAGE_SIDE, (white.y + centre) / PAGE_SIDE};
}

bool Font::Open(const std::string& path) {
  if (FT_New_Face(_library, path.c_str(), 0, &_face) == 0) return true;
  _face = nullptr;
  return false;
}

void Font::OpenInstalled(const std::string& failed) {
  const std::string found =
      FontLocator::FindInstalled(FALLBACK_FAMILY, failed, [this](const std::string& file) { return Open(file); });
  if (found.empty())
    Log::Error("Font", "cannot open font '" + failed + "' and no installed font opens; text is not drawn");
  else
    Log::Warning("Font", "cannot open font '" + failed + "'; using the installed '" + found + "' instead");
}

Font::~Font() {
  if (_face) FT_Done_Face(_face);
  if (_library) FT_Done_FreeType(_library);
}

Font& Font::Default() {
  static Font font(DEFAULT_FONT_PATH);
  return font;
}

bool Font::HasGlyph(char32_t codePoint) const { return _face && FT_Get_Char_Index(_face, codePoint) != 0; }

void Font::SetPixelSize(int pixelSize) {
  if (pixelSize == _currentPixelSize) return;
  FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize));
  _currentPixelSize = pixelSize;
}

Font::LineMetrics Font::Metrics(int pixelSize) {
  pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
  if (auto it = _metrics.find(pixelSize); it != _metrics.end()) return it->second;
  LineMetrics metrics;
  const auto px = static_cast<float>(pixelSize);
  if (_face) {
    SetPixelSize(pixelSize);
    const FT_Size_Metrics& m = _face->size->metrics;
    metrics = {FromFixed(m.ascender), -FromFixed(m.descender), FromFixed(m.height)};
  } else {
    metrics = {px * 0.76f, px * 0.24f, px * 1.16f}; // DejaVu's proportions, so layout still has sizes
  }
  return _metrics[pixelSize] = metrics;
}

const Font::Glyph& Font::GetGlyph(char32_t codePoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
  const bool drawn = GlyphsAreDrawn();
  const uint64_t key = KeyOf(codePoint, pixelSize, drawn);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
  return _glyphs[key] = Rasterise(codePoint, pixelSize, drawn);
}

Font::Glyph Font::Rasterise(char32_t codePoint, int pixelSize, bool drawn) {
  Glyph glyph;
  if (!_face) return glyph;
  SetPixelSize(pixelSize);
  // The same hinting either way, so a measured glyph advances exactly as a drawn one.
  if (FT_Load_Char(_face, codePoint, (drawn ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) | FT_LOAD_TARGET_LIGHT) != 0) return glyph;
  const FT_GlyphSlot slot = _face->glyph;
  glyph.advance = FromFixed(slot->advance.x);
  if (!drawn) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.rows);
  glyph.offset = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - height)};
  if (width == 0 || height == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;

  const Placement at = Allocate(width, height);
  Texture2D& page = *_pages[at.page];
  // FreeType rows run top to bottom; atlas rows run bottom to top.
  for (int row = 0; row < height; ++row) {
    const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::copy_n(source, width, page.pixels.begin() + (at.y + height - 1 - row) * PAGE_SIDE + at.x);
  }
  page.version++;
  glyph.size = {static_cast<float>(width), static_cast<float>(height)};
  glyph.page = at.page;
  glyph.uvMin = {static_cast<float>(at.x) / PAGE_SIDE, static_cast<float>(at.y) / PAGE_SIDE};
  glyph.uvMax = {static_cast<float>(at.x + width) / PAGE_SIDE, static_cast<float>(at.y + height) / PAGE_SIDE};
  return glyph;
}

void Font::AddPage() {
  auto page = std::make_shared<Texture2D>();
  page->width = page->height = PAGE_SIDE;
  page->format = Texture2D::Format::Alpha8;
  page->pixels.assign(static_cast<size_t>(PAGE_SIDE) * PAGE_SIDE, 0);
  _pages.push_back(std::move(page));
  _shelves.clear();
}

Font::Placement Font::Allocate(int width, int height) {
  if (_pages.empty()) AddFirstPage(); // the first page always holds the white block plain quads sample
  const int w = width + PADDING;
  const int h = height + PADDING;
  // The shelf that fits with the least height to spare; a new shelf above the last one; else a new page.
  Shelf* best = nullptr;
  for (Shelf& shelf : _shelves)
    if (shelf.height >= h && shelf.x + w <= PAGE_SIDE && (!best || shelf.height < best->height)) best = &shelf;
  if (!best) {
    const int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
    if (top + h > PAGE_SIDE) AddPage();
    const int y = _shelves.empty() ? 0 : top;
    _shelves.push_back({y, h, 0});
    best = &_shelves.back();
  }
  const Placement placement{static_cast<int>(_pages.size()) - 1, best->x, best->y};
  best->x += w;
  return placement;
}

} // namespace vb
