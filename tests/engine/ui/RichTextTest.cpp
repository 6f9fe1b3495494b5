#include "engine/ui/RichText.h"
#include "engine/ui/Label.h"

#include "UiTestKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace vb;

namespace {

constexpr float BASE = 32;
const std::optional<Color> NONE;
const std::optional<Color> RED = Color::red();
const std::optional<Color> GREEN = Color(0, 1, 0, 1);
const std::optional<Color> BLUE = Color::blue();

std::string Describe(const std::vector<TextRun>& runs) {
  std::string text;
  for (const TextRun& run : runs) {
    text += "[" + run.text + "|" + std::to_string(run.size);
    if (run.color)
      text += "|" + std::to_string(run.color->r) + "," + std::to_string(run.color->g) + "," + std::to_string(run.color->b) + "," +
              std::to_string(run.color->a);
    text += "] ";
  }
  return text;
}

} // namespace

TEST(RichText, ParsesTagsIntoStyledRuns) {
  struct Row {
    const char* what;
    std::string markup;
    std::vector<TextRun> runs;
  };
  const std::vector<Row> rows = {
      {"plain text", "Hello", {{"Hello", BASE, NONE}}},
      {"size, then back to the base", "<size=20>big</size> small", {{"big", 20, NONE}, {" small", BASE, NONE}}},
      {"percent of the label's size", "<size=50%>h</size>", {{"h", 16, NONE}}},
      {"nesting closes innermost first",
       "<color=red>a<size=10>b<color=#00ff00>c</color>d</size>e</color>f",
       {{"a", BASE, RED}, {"b", 10, RED}, {"c", 10, GREEN}, {"d", 10, RED}, {"e", BASE, RED}, {"f", BASE, NONE}}},
      {"an unclosed tag styles the rest", "x<color=blue>rest of it", {{"x", BASE, NONE}, {"rest of it", BASE, BLUE}}},
      {"tag names ignore case, values may be quoted",
       "<COLOR=\"#FF000080\">x</Color>",
       {{"x", BASE, Color(1, 0, 0, 128 / 255.0f)}}},
      {"a bad size prints as written", "a<size=abc>b", {{"a<size=abc>b", BASE, NONE}}},
      {"a bad colour prints as written", "a<color=nocolour>b", {{"a<color=nocolour>b", BASE, NONE}}},
      {"an unknown tag prints as written", "<b>bold</b>", {{"<b>bold</b>", BASE, NONE}}},
      {"a '<' without its '>' prints as written", "5 < 6 and <size=3", {{"5 < 6 and <size=3", BASE, NONE}}},
      {"a stray '<' before a real tag", "<<size=20>x", {{"<", BASE, NONE}, {"x", 20, NONE}}},
      {"a closing tag with nothing open is dropped", "a</size>b</color>c", {{"abc", BASE, NONE}}},
      {"line breaks: newline and <br>", "one<br>two\nthree", {{"one\ntwo\nthree", BASE, NONE}}},
      {"noparse shows tags as written", "<noparse><size=5></noparse>x", {{"<size=5>x", BASE, NONE}}},
      {"a name tag: escaped name, rich suffix",
       RichText::Escape("<color=red>Bob</noparse>") + "\n<size=10>Lv 2</size>",
       {{"<color=red>Bob</noparse>\n", BASE, NONE}, {"Lv 2", 10, NONE}}},
      {"multi-byte text survives", "<size=40>Günaydın İzmir</size>ğ", {{"Günaydın İzmir", 40, NONE}, {"ğ", BASE, NONE}}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(RichText::Parse(row.markup, BASE), row.runs) << row.what << ": " << Describe(RichText::Parse(row.markup, BASE));
}

TEST(RichText, LiteralLabelsNeverReadTags) {
  test::UiRig rig;
  Canvas& canvas = test::MakeCanvas();
  Label& label = test::MakeRect(canvas.transform(), "Name", {0, 0}, {400, 50}).entity().AddComponent<Label>();
  const std::string name = "<size=99><color=red>xX_Pro</color>";
  label.SetText(name);
  ASSERT_EQ(label.Runs().size(), 1u);
  EXPECT_EQ(label.Runs()[0].size, 99.0f);

  label.SetLiteralText(name);
  EXPECT_FALSE(label.richText());
  EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{name, label.fontSize(), NONE}}));
  // Every character is drawn, tag characters included.
  label.SetWrap(false);
  EXPECT_EQ(label.Layout().glyphs.size(), name.size());
  label.SetRichText(true);
  EXPECT_EQ(label.Layout().glyphs.size(), std::string("xX_Pro").size());
}

TEST(RichText, ParsesLanguageFileSizedTextsInLinearTime) {
  // 4 MB, the largest a language file may be, of the shapes that once made parsing quadratic; each would
  // take minutes if every tag searched the rest of the text.
  struct Row {
    const char* what;
    std::string piece;
    std::string shown;
  };
  const Row rows[] = {
      {"empty noparse pairs", "<noparse></noparse>", ""},
      {"escaped '<'s", RichText::Escape("<"), "<"},
      {"'<'s without a '>'", "<", "<"},
  };
  constexpr size_t BYTES = 4u << 20;
  for (const Row& row : rows) {
    std::string markup, shown;
    while (markup.size() + row.piece.size() <= BYTES) {
      markup += row.piece;
      shown += row.shown;
    }
    const std::vector<TextRun> runs = RichText::Parse(markup + "<size=20>x", BASE);
    ASSERT_EQ(runs.size(), shown.empty() ? 1u : 2u) << row.what;
    EXPECT_EQ(runs.front().text, shown.empty() ? "x" : shown) << row.what;
  }
}
