#include "engine/ui/Font.h"
#include "engine/core/Log.h"
#include "tests/engine/services/ScopedEnv.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace vb {
namespace {

using test::ScopedEnv;

TEST(Font, AFontThatDoesNotOpenFallsBackToAnInstalledOneOrSaysThereIsNone) {
  test::TempFolder folder;
  const std::string notAFont = folder.File("notes.ttf");
  std::ofstream(notAFont) << "not a font";
  // A fontconfig set-up that knows no font folder: nothing is installed as far as it can tell.
  const std::string noFonts = folder.File("fonts.conf");
  std::ofstream(noFonts) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << folder.File("cache")
                         << "</cachedir></fontconfig>\n";
  struct Row {
    std::string path;
    bool fontsInstalled;
    const char* logged;
  };
  const Row rows[] = {
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", true, nullptr},
      {"/nonexistent/Missing.ttf", true, "cannot open font '/nonexistent/Missing.ttf'; using the installed '"},
      {notAFont, true, "; using the installed '"},
      {"/nonexistent/Missing.ttf", false, "cannot open font '/nonexistent/Missing.ttf' and no installed font opens"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path + (row.fontsInstalled ? "" : ", no fonts installed"));
    std::optional<ScopedEnv> env;
    if (!row.fontsInstalled) env.emplace("FONTCONFIG_FILE", noFonts);
    LogCapture log;
    Font font(row.path);
    EXPECT_EQ(font.valid(), row.fontsInstalled);
    EXPECT_EQ(font.HasGlyph(U'A'), row.fontsInstalled);
    EXPECT_EQ(font.GetGlyph(U'A', 20).size.x > 0, row.fontsInstalled) << "the fallback draws";
    if (row.logged) EXPECT_TRUE(log.Contains(row.logged));
    EXPECT_EQ(log.lines().size(), row.logged ? 1u : 0u);
    if (!log.lines().empty()) EXPECT_EQ(log.lines()[0].level, row.fontsInstalled ? LogLevel::Warning : LogLevel::Error);
  }
}

// Plain quads sample the white block, so it must be on the first page whichever comes first: a glyph
// or the question where the block is.
TEST(Font, TheWhiteBlockIsWhiteEvenWhenAGlyphMadeTheFirstPage) {
  for (const bool glyphFirst : {true, false}) {
    Font font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (glyphFirst) font.GetGlyph(U'A', 32);
    const Vec2 uv = font.whiteUv();
    const Texture2D& page = *font.pages().front();
    const int x = static_cast<int>(uv.x * Font::PAGE_SIDE), y = static_cast<int>(uv.y * Font::PAGE_SIDE);
    EXPECT_EQ(page.pixels.at(static_cast<size_t>(y) * Font::PAGE_SIDE + x), 255) << "glyph first: " << glyphFirst;
  }
}

} // namespace
} // namespace vb
