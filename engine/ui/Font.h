#pragma once

#include "engine/math/Vec2.h"
#include "engine/render/DrawList2D.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace vb {

/// A TrueType font rasterised on demand, glyph by glyph and size by size, into a few Alpha8 atlas pages that the
/// renderer uploads as they grow. Page 0 also holds a small white block so plain quads can share the atlas.
class Font {
public:
  /// One rasterised glyph at one pixel size; lengths are in pixels, y up, relative to the pen on the baseline.
  struct Glyph {
    Vec2 offset; ///< lower-left corner of the bitmap
    Vec2 size;   ///< bitmap size (zero for blanks)
    float advance = 0;
    Vec2 uvMin;
    Vec2 uvMax;
    int page = 0;
  };
  /// Vertical metrics at one pixel size, in pixels.
  struct LineMetrics {
    float ascender = 0;  ///< above the baseline
    float descender = 0; ///< below the baseline, as a positive length
    float lineHeight = 0;
  };

  /// Opens a font file; when it fails to open, the closest installed font that opens (logged), and when
  /// none does, an error line and no text drawn.
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// DejaVu Sans, opened on first use and kept for the life of the process.
  static Font& Default();

  /// True when the file opened.
  bool valid() const { return _face != nullptr; }
  /// The glyph of a code point at a pixel size (clamped to MIN_PIXEL_SIZE..MAX_PIXEL_SIZE), rasterised on first use.
  /// Characters the font lacks show its missing-glyph box. In a world without a view it is only measured: its
  /// advance is the drawn glyph's, and it has no bitmap.
  const Glyph& GetGlyph(char32_t codePoint, int pixelSize);
  /// Line metrics at a pixel size.
  LineMetrics Metrics(int pixelSize);
  /// True when the font has a glyph of its own for the code point.
  bool HasGlyph(char32_t codePoint) const;
  /// The atlas pages (made on first use); a page's version goes up when glyphs are added.
  const std::vector<std::shared_ptr<Texture2D>>& pages();
  /// Texture coordinates of a white texel on page 0, for plain coloured quads.
  Vec2 whiteUv();

  /// Pixel sizes glyphs are rasterised at, and the side of an atlas page.
  static constexpr int MIN_PIXEL_SIZE = 4;
  static constexpr int MAX_PIXEL_SIZE = 256;
  static constexpr int PAGE_SIZE = 1024;

private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };
  struct Placement {
    int page = 0;
    int x = 0;
    int y = 0;
  };
  bool Open(const std::string& path);
  void OpenInstalled(const std::string& failed);
  void SetPixelSize(int pixelSize);
  Placement Allocate(int width, int height);
  void AddPage();
  /// Page 0 with the white block.
  void AddFirstPage();
  Glyph Rasterise(char32_t codePoint, int pixelSize, bool drawn);

  FT_LibraryRec_* _library = nullptr;
  FT_FaceRec_* _face = nullptr;
  int _currentPixelSize = 0;
  std::unordered_map<uint64_t, Glyph> _glyphs;
  std::unordered_map<int, LineMetrics> _metrics;
  std::vector<std::shared_ptr<Texture2D>> _pages;
  std::vector<Shelf> _shelves; ///< shelves of the newest page
  Vec2 _whiteUv;
};

} // namespace vb
