#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vb {
namespace {

// A name field being edited, fed by the window's keyboard through the input system (real SDL, dummy video).
class NameFieldThroughInputTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Screen::SetSize(1280, 720);
    world.AddSystem(input);
    world.AddSystem(ui);
    Entity& canvas = Entity::Create("Canvas");
    canvas.AddComponent<Canvas>().SetReferenceResolution({0, 0});
    Entity& entity = Entity::Create("Name", &canvas.transform());
    entity.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {100, 100}, {400, 60}, {0, 0});
    entity.AddComponent<Image>();
    Entity& text = Entity::Create("Text", &entity.transform());
    text.AddComponent<RectTransform>().Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
    field = &entity.AddComponent<InputField>();
    field->SetTextComponent(&text.AddComponent<Label>());
    field->onEndEdit().AddListener([this](const std::string& name) { ended.push_back(name); });
    world.RunFrame(0.02);
    ui.SetSelected(field);
    field->BeginEdit();
  }

  // One key stroke as a window delivers it: the key going down, the text it types, the key going up.
  void Stroke(SDL_Scancode key, const char* typed) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = key;
    SDL_PushEvent(&event);
    if (*typed) {
      SDL_Event text{};
      text.type = SDL_TEXTINPUT;
      SDL_strlcpy(text.text.text, typed, sizeof(text.text.text));
      SDL_PushEvent(&text);
    }
    world.RunFrame(0.02);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    world.RunFrame(0.02);
  }

  World world;
  InputSystem input{InputSystem::Source::Devices};
  UiSystem ui;
  InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(NameFieldThroughInputTest, SpacesAreTypedAndOnlyEnterEndsTheEdit) {
  for (const char* letter : {"A", "n", "n"}) Stroke(SDL_SCANCODE_A, letter);
  Stroke(SDL_SCANCODE_SPACE, " ");
  EXPECT_TRUE(field->isEditing()) << "a space is part of the name";
  for (const char* letter : {"L", "e", "e"}) Stroke(SDL_SCANCODE_A, letter);
  EXPECT_EQ(field->text(), "Ann Lee");
  EXPECT_TRUE(ended.empty());
  Stroke(SDL_SCANCODE_RETURN, "");
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(ended, std::vector<std::string>{"Ann Lee"});
}

} // namespace
} // namespace vb
