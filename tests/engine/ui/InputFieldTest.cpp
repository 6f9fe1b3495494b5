#include "engine/ui/InputField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include "UiTestKit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vb;

namespace {

/// A name field at (100, 100) of 400 x 60 with its text and placeholder labels.
struct FieldRig {
  test::UiRig rig;
  InputField* field;
  Label* text;
  Label* placeholder;
  std::vector<std::string> ended;

  FieldRig() {
    Canvas& canvas = test::MakeCanvas();
    Entity& entity = test::MakeRect(canvas.transform(), "Name", {100, 100}, {400, 60}, {0, 0}, {0, 0}).entity();
    entity.AddComponent<Image>();
    text = &test::MakeRect(entity.transform(), "Text", {0, 0}, {400, 60}).entity().AddComponent<Label>();
    placeholder = &test::MakeRect(entity.transform(), "Hint", {0, 0}, {400, 60}).entity().AddComponent<Label>();
    placeholder->SetText("Your name");
    field = &entity.AddComponent<InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->onEndEdit().AddListener([this](const std::string& value) { ended.push_back(value); });
    rig.Frame();
  }
  void Type(const std::string& typed, int backspaces = 0) {
    rig.input.typedText = typed;
    rig.input.backspaces = backspaces;
    rig.Frame();
  }
  void Enter() {
    rig.input.submit = rig.input.endEdit = true;
    rig.Frame();
  }
};

} // namespace

TEST(InputFieldEdit, TypingThenEnterEndsTheEditOnce) {
  FieldRig f;
  EXPECT_TRUE(f.placeholder->enabled());
  f.Type("ignored");
  EXPECT_EQ(f.field->text(), "") << "no typing before the field is clicked";
  f.rig.Tap({200, 130});
  ASSERT_TRUE(f.field->isEditing());
  f.Type("Zoë");
  f.Type("", 1);
  f.Type("y\n");
  EXPECT_EQ(f.field->text(), "Zoy");
  EXPECT_EQ(f.text->text(), "Zoy");
  EXPECT_FALSE(f.placeholder->enabled());
  f.Enter();
  EXPECT_EQ(f.ended, std::vector<std::string>{"Zoy"});
  EXPECT_FALSE(f.field->isEditing()) << "the Enter that ends the edit does not start another";
  f.Type("more");
  EXPECT_EQ(f.field->text(), "Zoy");

  f.Enter();
  EXPECT_TRUE(f.field->isEditing()) << "submit on the focused field edits again";
  f.rig.Tap({900, 600});
  EXPECT_EQ(f.ended, (std::vector<std::string>{"Zoy", "Zoy"})) << "clicking elsewhere ends the edit";
  EXPECT_EQ(f.rig.ui.selected(), nullptr);
}

TEST(InputFieldEdit, LimitsCountCharactersAndTextStaysLiteral) {
  struct Row {
    const char* what;
    int limit;
    std::string typed;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"no limit", 0, "<size=80>Ayşe</size>", "<size=80>Ayşe</size>"},
      {"cut at the limit", 5, "abcdefgh", "abcde"},
      {"letters of several bytes count once", 3, "ğüşi", "ğüş"},
      {"control characters are dropped", 0,
       "a\tb\x01"
       "c",
       "abc"},
  };
  for (const Row& row : rows) {
    FieldRig f;
    f.field->SetCharacterLimit(row.limit);
    f.rig.Tap({200, 130});
    f.Type(row.typed);
    f.Enter();
    EXPECT_EQ(f.ended, std::vector<std::string>{row.text}) << row.what;
    EXPECT_FALSE(f.text->richText()) << row.what;
    ASSERT_EQ(f.text->Runs().size(), 1u) << row.what;
    EXPECT_EQ(f.text->Runs()[0].text, row.text) << row.what;
  }
}
