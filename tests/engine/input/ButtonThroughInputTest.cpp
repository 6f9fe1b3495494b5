#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vb {
namespace {

// A button at screen pixels 100..300 x 100..180 (origin lower-left) on a 1280 x 720 screen, with the
// input system feeding the interface.
struct ButtonBoard {
  explicit ButtonBoard(InputSystem::Source source) : input(source) {
    Screen::SetSize(1280, 720);
    world.AddSystem(input);
    world.AddSystem(ui);
    Entity& canvas = Entity::Create("Canvas");
    canvas.AddComponent<Canvas>().SetReferenceResolution({0, 0}); // one canvas unit per pixel
    Entity& entity = Entity::Create("Play", &canvas.transform());
    entity.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {100, 100}, {200, 80}, {0, 0});
    entity.AddComponent<Image>();
    button = &entity.AddComponent<Button>();
    button->onClick().AddListener([this] { ++clicks; });
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(0.02);
  }

  World world;
  InputSystem input;
  UiSystem ui;
  Button* button = nullptr;
  int clicks = 0;
};

TEST(ButtonThroughInputTest, AScriptedClickPressesTheButtonUnderIt) {
  struct Row {
    const char* script;
    int clicks;
  };
  const Row rows[] = {
      {"0.1 click 200 140\n", 1},
      {"0.1 click 100 100\n0.3 click 300 180\n", 2}, // corners count
      {"0.1 click 200 181\n", 0},
      {"0.1 click 200 580\n", 0}, // where the button would be with y downwards
      {"0.1 pointer_down 200 140\n0.2 pointer_move 500 140\n0.3 pointer_up\n", 0},
      {"0.1 pointer_down 500 140\n0.2 pointer_move 200 140\n0.3 pointer_up\n", 0},
      {"0.1 pointer_down 150 120\n0.2 pointer_move 250 160\n0.3 pointer_up\n", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    ButtonBoard board(InputSystem::Source::None);
    std::string error;
    auto script = InputScript::Parse(row.script, error);
    ASSERT_TRUE(script) << error;
    board.input.PlayScript(std::move(*script));
    board.Frames(25);
    EXPECT_EQ(board.clicks, row.clicks);
  }
}

TEST(ButtonThroughInputTest, ScriptedSubmitPressesTheFocusedButton) {
  ButtonBoard board(InputSystem::Source::None);
  std::string error;
  board.input.PlayScript(*InputScript::Parse("0.1 submit\n", error));
  board.Frames(1);
  board.ui.SetSelected(board.button);
  board.Frames(10);
  EXPECT_EQ(board.clicks, 1);
}

TEST(ButtonThroughInputTest, AMouseClickFromTheWindowPressesTheButton) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // A click, then one whose press and release are each followed within their frame by a move off the
  // button: what counts is where the button went down and up.
  for (const bool movesAway : {false, true}) {
    SCOPED_TRACE(movesAway ? "moved away after each edge" : "still");
    ButtonBoard board(InputSystem::Source::Devices);
    board.Frames(1);
    SDL_Event event{};
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 200;
    event.button.y = 720 - 140; // window rows count from the top
    SDL_Event away{};
    away.type = SDL_MOUSEMOTION;
    away.motion.x = 600;
    away.motion.y = 100;
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      event.type = type;
      SDL_PushEvent(&event);
      if (movesAway) SDL_PushEvent(&away);
      board.Frames(1);
    }
    EXPECT_EQ(board.clicks, 1);
  }
  SDL_Quit();
}

} // namespace
} // namespace vb
