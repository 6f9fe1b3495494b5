#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <vector>

namespace vb {

/// Text drawn from the glyph atlas in its rectangle. With rich text on (the default) the text may carry the
/// markup of RichText; with it off (SetLiteralText) it shows exactly as written, which is how players' names
/// are shown. Line breaks ("\n") work in both modes.
class Label final : public Graphic {
public:
  /// The text, with its markup.
  const std::string& text() const { return _text; }
  /// Sets marked-up text (rich text stays as it is set).
  void SetText(std::string text) { _text = std::move(text); }
  /// Shows the text as written: switches rich text off and sets the text.
  void SetLiteralText(std::string text);
  /// Font size in canvas units.
  float fontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  /// Where the text sits in the rectangle.
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
  /// True: lines wrap at the rectangle's width; false: they run on.
  bool wrap() const { return _wrap; }
  void SetWrap(bool wrap) { _wrap = wrap; }
  /// True: tags in the text are read; false: shown as written.
  bool richText() const { return _richText; }
  void SetRichText(bool rich) { _richText = rich; }
  /// Line distance as a multiple of the font's line height.
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

  /// The styled runs of the current text.
  std::vector<TextRun> Runs() const;
  /// The layout in the label's current rectangle (computed again only when something it depends on changed).
  const TextLayoutResult& Layout();
  /// Width the text needs on one line per line break, in canvas units.
  float preferredWidth();
  /// Height the text needs at the current width, in canvas units.
  float preferredHeight();

  void Populate(UiPainter& painter) override;

private:
  struct LayoutKey {
    std::string text;
    float fontSize = 0;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Rect rect;
    float pixelsPerUnit = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  /// A layout and what it was made from.
  struct Cache {
    LayoutKey key;
    std::vector<TextRun> runs;
    TextLayoutResult layout;
  };
  const Cache& LayoutAt(const Rect& rect, float pixelsPerUnit, bool wrap, Cache& cache) const;
  float CanvasScale() const;

  std::string _text;
  float _fontSize = 32;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _wrap = true;
  bool _richText = true;
  float _lineSpacing = 1;

  mutable Cache _shown;     ///< the layout in the rectangle, as drawn
  mutable Cache _unwrapped; ///< the layout on unbounded lines, for the preferred width
};

} // namespace vb
