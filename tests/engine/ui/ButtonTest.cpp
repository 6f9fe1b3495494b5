#include "engine/ui/Button.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include "UiTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace vb;

namespace {

Button& MakeButton(Transform& parent, const std::string& name, const Vec2& position, const Vec2& size, int& clicks) {
  Entity& entity = test::MakeRect(parent, name, position, size, {0, 0}, {0, 0}).entity();
  entity.AddComponent<Image>();
  Button& button = entity.AddComponent<Button>();
  button.onClick().AddListener([&clicks] { ++clicks; });
  return button;
}

/// Three buttons in a row (B overlaps A and is drawn over it; C is switched off), a label on A, a picture that
/// lets the pointer through over B, and a panel over C whose group lets the pointer through.
struct Board {
  test::UiRig rig;
  int a = 0, b = 0, c = 0;
  Button* buttonA;
  Button* buttonB;
  Button* buttonC;

  explicit Board(bool hasView = true) : rig(1280, 720, hasView) {
    Canvas& canvas = test::MakeCanvas();
    buttonA = &MakeButton(canvas.transform(), "A", {100, 100}, {200, 80}, a);
    buttonB = &MakeButton(canvas.transform(), "B", {250, 100}, {200, 80}, b);
    buttonC = &MakeButton(canvas.transform(), "C", {600, 100}, {200, 80}, c);
    buttonC->SetInteractable(false);
    Label& caption =
        test::MakeRect(buttonA->transform(), "Caption", {0, 0}, {120, 60}, {0, 0}, {0, 0}).entity().AddComponent<Label>();
    caption.SetText("Play");
    Image& decal =
        test::MakeRect(canvas.transform(), "Decal", {300, 150}, {100, 100}, {0, 0}, {0, 0}).entity().AddComponent<Image>();
    decal.SetRaycastTarget(false);
    Entity& glass = test::MakeRect(canvas.transform(), "Glass", {550, 0}, {400, 400}, {0, 0}, {0, 0}).entity();
    glass.AddComponent<Image>();
    glass.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    rig.Frame();
  }
};

} // namespace

TEST(ButtonHits, TheTopmostControlUnderThePointerIsClicked) {
  struct Row {
    const char* what;
    Vec2 press;
    Vec2 release;
    int a, b, c;
  };
  const std::vector<Row> rows = {
      {"inside A", {150, 140}, {150, 140}, 1, 0, 0},
      {"on A's caption", {110, 110}, {110, 110}, 1, 0, 0},
      {"where B overlaps A", {280, 140}, {280, 140}, 0, 1, 0},
      {"under a picture that lets the pointer through", {320, 170}, {320, 170}, 0, 1, 0},
      {"on the edge of B", {450, 180}, {450, 180}, 0, 1, 0},
      {"just past B", {451, 140}, {451, 140}, 0, 0, 0},
      {"C is switched off", {650, 140}, {650, 140}, 0, 0, 0},
      {"pressed on A, released outside", {150, 140}, {150, 300}, 0, 0, 0},
      {"pressed outside, released on A", {150, 300}, {150, 140}, 0, 0, 0},
      {"pressed on A, released on B", {150, 140}, {400, 140}, 0, 0, 0},
  };
  for (const Row& row : rows) {
    Board board;
    board.rig.PointerDown(row.press);
    board.rig.PointerUp(row.release);
    EXPECT_EQ(board.a, row.a) << row.what;
    EXPECT_EQ(board.b, row.b) << row.what;
    EXPECT_EQ(board.c, row.c) << row.what;
  }
}

TEST(ButtonHits, ATapWithinOneFrameClicksAndStatesFollowThePointer) {
  Board board;
  board.rig.input.pointerPosition = {150, 140};
  board.rig.input.pointerDown = board.rig.input.pointerPressed = board.rig.input.pointerReleased = true;
  board.rig.Frame();
  board.rig.input.pointerDown = false;
  EXPECT_EQ(board.a, 1);

  board.rig.PointerDown({280, 140});
  EXPECT_EQ(board.buttonB->state(), SelectionState::Pressed);
  EXPECT_EQ(board.rig.ui.hovered(), board.buttonB);
  EXPECT_EQ(board.buttonC->state(), SelectionState::Disabled);
  board.rig.PointerMove({280, 300});
  EXPECT_EQ(board.buttonB->state(), SelectionState::Selected) << "held, but the pointer left it";
  board.rig.PointerUp({280, 300});
  EXPECT_EQ(board.b, 0);
}

TEST(ButtonHits, KeyboardFocusMovesByPositionAndSubmitClicks) {
  Board board;
  UiInput& input = board.rig.input;
  auto press = [&](int x, int y, bool submit) {
    input.navigateX = x;
    input.navigateY = y;
    input.submit = submit;
    board.rig.Frame();
  };
  press(0, 0, true);
  EXPECT_EQ(board.rig.ui.selected(), board.buttonA) << "submit with no focus focuses the first control";
  EXPECT_EQ(board.a + board.b + board.c, 0) << "and presses nothing";
  board.rig.ui.SetSelected(nullptr);
  press(1, 0, false);
  EXPECT_EQ(board.rig.ui.selected(), board.buttonA) << "the first move focuses the first control";
  press(1, 0, false);
  EXPECT_EQ(board.rig.ui.selected(), board.buttonB);
  press(1, 0, false);
  EXPECT_EQ(board.rig.ui.selected(), board.buttonB) << "C is switched off, so the focus stays";
  press(0, 0, true);
  EXPECT_EQ(board.b, 1);
  press(-1, 0, false);
  EXPECT_EQ(board.rig.ui.selected(), board.buttonA);
  press(0, 0, true);
  EXPECT_EQ(board.a, 1);
  EXPECT_EQ(board.buttonA->state(), SelectionState::Selected);
}

TEST(ButtonHits, AnInterfaceNobodySeesStillTakesThePointerAndTheKeys) {
  Board board(false);
  board.rig.Run(0.1); // frames without input: nothing is laid out
  board.rig.Tap({280, 140});
  EXPECT_EQ(board.b, 1) << "laid out for the tap, B over A";
  board.rig.input.navigateX = -1;
  board.rig.Frame();
  EXPECT_EQ(board.rig.ui.selected(), board.buttonA) << "moved by position";
  board.rig.input.submit = true;
  board.rig.Frame();
  EXPECT_EQ(board.a, 1);
}

TEST(ButtonHits, TabStepsTheFocusInReadingOrderAndWraps) {
  Board board;
  const struct {
    int step;
    Button* focused;
  } rows[] = {{1, board.buttonA}, {1, board.buttonB}, {1, board.buttonA}, {-1, board.buttonB}, {-1, board.buttonA}};
  for (const auto& row : rows) {
    board.rig.input.focusStep = row.step;
    board.rig.Frame();
    EXPECT_EQ(board.rig.ui.selected(), row.focused) << "C is switched off, so it is passed over";
  }
}

/// The box around the vertices of quads [first, first + count) of the overlay.
Rect BoxOfQuads(const DrawList2D& overlay, size_t first, size_t count) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (size_t v = first * 4; v < (first + count) * 4; ++v) {
    const Vec2 p = overlay.vertices()[v].position;
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST(ButtonHits, TheFocusedControlWearsARingOverEverythingOfItsCanvas) {
  Board board;
  const size_t plain = board.rig.overlay.vertices().size() / 4;
  struct Row {
    Button* focus;
    Rect control; ///< its screen rectangle
  };
  for (const Row& row : {Row{board.buttonA, {100, 100, 200, 80}}, Row{board.buttonB, {250, 100, 200, 80}}}) {
    board.rig.ui.SetSelected(row.focus);
    board.rig.Frame();
    const DrawList2D& overlay = board.rig.overlay;
    ASSERT_EQ(overlay.vertices().size() / 4, plain + 8) << "four dark strips, then four white ones, drawn last";
    const Rect edge = BoxOfQuads(overlay, plain, 4), band = BoxOfQuads(overlay, plain + 4, 4);
    EXPECT_EQ(edge, (Rect{row.control.x - 12, row.control.y - 12, row.control.width + 24, row.control.height + 24}));
    EXPECT_EQ(band, (Rect{row.control.x - 10, row.control.y - 10, row.control.width + 20, row.control.height + 20}));
    const Color bandColor = overlay.vertices()[(plain + 4) * 4].color, edgeColor = overlay.vertices()[plain * 4].color;
    EXPECT_GT(bandColor.r + bandColor.g + bandColor.b - (edgeColor.r + edgeColor.g + edgeColor.b), 2.5f) << "white on near-black";
  }
  board.rig.ui.SetSelected(nullptr);
  board.rig.Frame();
  EXPECT_EQ(board.rig.overlay.vertices().size() / 4, plain);

  board.rig.Tap({150, 140});
  EXPECT_EQ(board.rig.ui.selected(), board.buttonA);
  EXPECT_EQ(board.rig.overlay.vertices().size() / 4, plain) << "a click focuses without a ring";
  board.rig.input.focusStep = 1;
  board.rig.Frame();
  EXPECT_EQ(board.rig.overlay.vertices().size() / 4, plain + 8) << "the keys bring the ring back";
  board.buttonB->SetShowsOwnFocus(true);
  board.rig.Frame();
  EXPECT_EQ(board.rig.overlay.vertices().size() / 4, plain) << "a control with its own focus look gets no ring";
}

TEST(ButtonHits, AHigherCanvasTakesThePointerFirst) {
  Board board;
  Canvas& popup = test::MakeCanvas({0, 0}, 0, 10);
  int popupClicks = 0;
  MakeButton(popup.transform(), "Popup", {0, 0}, {500, 500}, popupClicks);
  board.rig.Tap({150, 140});
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(board.a, 0);
  popup.entity().SetActive(false);
  board.rig.Tap({150, 140});
  EXPECT_EQ(board.a, 1);
}

TEST(ButtonHits, ThroughTheInputDeviceAndAScript) {
  // The input layer writes the shared interface input; the interface reads it.
  InputSystem input(InputSystem::Source::None);
  DrawList2D overlay;
  UiSystem ui(&overlay);
  World world;
  Screen::SetSize(1280, 720);
  world.AddSystem(input);
  world.AddSystem(ui);
  int a = 0, b = 0, c = 0;
  Canvas& canvas = test::MakeCanvas({1920, 1080}); // script pixels are screen pixels, whatever the canvas scale
  Button& buttonA = MakeButton(canvas.transform(), "A", {150, 150}, {300, 120}, a);
  MakeButton(canvas.transform(), "B", {600, 150}, {300, 120}, b);
  MakeButton(canvas.transform(), "C", {1050, 150}, {300, 120}, c).SetInteractable(false);
  std::string error;
  std::optional<InputScript> script = InputScript::Parse("0.10 click 150 140\n"
                                                         "0.30 click 500 140\n"
                                                         "0.50 click 800 140\n"
                                                         "0.70 navigate 1 0\n"
                                                         "0.80 submit\n"
                                                         "0.90 pointer_down 150 140\n"
                                                         "1.00 pointer_move 150 400\n"
                                                         "1.10 pointer_up\n",
                                                         error);
  ASSERT_TRUE(script) << error;
  input.PlayScript(*script);
  for (int frame = 0; frame < 75; ++frame) world.RunFrame(0.02);
  // With nothing focused, the first key shows the focus on the first control, A, and moves on from it.
  EXPECT_EQ(a, 1) << "a click";
  EXPECT_EQ(b, 2) << "a click, then navigation from A and submit";
  EXPECT_EQ(c, 0) << "switched off";
  EXPECT_EQ(ui.selected(), &buttonA) << "a press takes the focus, even when it ends elsewhere";
}
