/*
 * Switches a two-player match between one shared view and two, and lays the views out in the
 * window. Each frame Update decides whether a split is wanted; Apply runs only when that answer
 * changes and swaps camera targets and active cameras, while Place runs on every split frame to
 * set the view rectangles and the score panel. The setting lives in the preferences and is copied
 * to `_layout` when a match starts or when Store is called. `_split` and `_scoreboardHome`
 * remember what has been changed, so that joining can undo it.
 */
#include "game/match/SplitScreen.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/CameraTargetGroup.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/cars/Car.h"
#include "game/match/Gameplay_Driving.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Tovi {
namespace {

// Number of eSplitScreen values, which must run from 0 without gaps: Stored checks its range
// against it and Next wraps at it. A new layout has to raise it.
constexpr int LAYOUTS = 3;
constexpr vb::Rect WHOLE{0, 0, 1, 1};

/// `targets` led by the one on `lead` (the target a distance limit keeps), without the one on `left`.
std::vector<vb::CameraTargetGroup::Target> LedBy(const std::vector<vb::CameraTargetGroup::Target>& targets,
                                                 const vb::Transform* lead, const vb::Transform* left) {
  std::vector<vb::CameraTargetGroup::Target> kept;
  for (const vb::CameraTargetGroup::Target& target : targets)
    if (target.target.get() != left) kept.push_back(target);
  // Stable, so the other targets keep their order: car 1, car 2, ball, led by car 2 and without
  // car 1, gives car 2, ball.
  std::stable_partition(kept.begin(), kept.end(),
                        [lead](const vb::CameraTargetGroup::Target& t) { return t.target.get() == lead; });
  return kept;
}

// The screen camera sits on the same entity as the director's camera brain; null when there is no
// brain.
vb::Camera* FirstView(const Gameplay_Driving& director) {
  const vb::CameraBrain* brain = director._mainCamBrain.get();
  return brain ? brain->GetComponent<vb::Camera>() : nullptr;
}

} // namespace

eSplitScreen SplitScreen::Stored() {
  const int stored = vb::Prefs::GetInt(KEY, 0);
  // Checked before the cast, so no value outside the enum reaches the layout code.
  if (stored >= 0 && stored < LAYOUTS) return static_cast<eSplitScreen>(stored);
  vb::Log::Warning("Match", "unknown stored split-screen setting " + std::to_string(stored) + "; one shared view");
  return eSplitScreen::Off;
}

void SplitScreen::Store(eSplitScreen layout) {
  vb::Prefs::SetInt(KEY, static_cast<int>(layout));
  vb::Prefs::Save();
  if (!vb::World::Exists()) return;
  // Update reads the preference only as a match starts, so a running match has to be handed the
  // new value here.
  if (SplitScreen* split = vb::World::Current().FindFirst<SplitScreen>()) split->_layout = layout;
}

eSplitScreen SplitScreen::Next(eSplitScreen layout) {
  // Steps Off, side by side, stacked and back to Off: (2 + 1) % 3 = 0.
  return static_cast<eSplitScreen>((static_cast<int>(layout) + 1) % LAYOUTS);
}

const char* SplitScreen::TextKey(eSplitScreen layout) {
  switch (layout) {
  case eSplitScreen::Off:
    return "SPLIT_OFF";
  case eSplitScreen::SideBySide:
    return "SPLIT_SIDE_BY_SIDE";
  case eSplitScreen::Stacked:
    return "SPLIT_STACKED";
  }
  return "SPLIT_OFF";
}

// Names must match exactly, including lower case.
std::optional<eSplitScreen> SplitScreen::FromName(std::string_view name) {
  if (name == "off") return eSplitScreen::Off;
  if (name == "side-by-side") return eSplitScreen::SideBySide;
  if (name == "stacked") return eSplitScreen::Stacked;
  return std::nullopt;
}

std::array<vb::Rect, 2> SplitScreen::ViewRects(eSplitScreen layout, int width, int height, float bandPixels) {
  // A window without area also takes this way out, which keeps the divisions by width and height
  // below valid.
  if (layout == eSplitScreen::Off || width <= 0 || height <= 0) return {WHOLE, vb::Rect{}};
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  // A thin black line parts the two views, or a band as tall as asked.
  if (layout == eSplitScreen::Stacked) {
    // The band is at least the divider and at most half the height, so a tall panel cannot squeeze
    // the views away. At 1080 pixels a band of 100 leaves (1080 - 100) / 2 = 490 for each view,
    // about 0.454 of the height.
    const float half = (h - std::clamp(bandPixels, DIVIDER_PIXELS, h * 0.5f)) * 0.5f / h;
    return {vb::Rect{0, 1 - half, 1, half}, vb::Rect{0, 0, 1, half}};
  }
  // Each half holds the largest 16:9 view that fits it, in its middle.
  const float halfWidth = (w - DIVIDER_PIXELS) * 0.5f;
  // At 1920x1080 each half is (1920 - 4) / 2 = 958 wide; full height would need 1920, so the width
  // decides and the view is 958 by about 539.
  const float viewWidth = std::min(halfWidth, h * VIEW_ASPECT), viewHeight = viewWidth / VIEW_ASPECT;
  const float x = (halfWidth - viewWidth) * 0.5f, y = (h - viewHeight) * 0.5f;
  return {vb::Rect{x / w, y / h, viewWidth / w, viewHeight / h},
          vb::Rect{(w - halfWidth + x) / w, y / h, viewWidth / w, viewHeight / h}};
}

// Looks beside this component until a director is found, then keeps it.
Gameplay_Driving* SplitScreen::Director() {
  if (!_director) _director = GetComponent<Gameplay_Driving>();
  return _director.get();
}

bool SplitScreen::Wanted(const Gameplay_Driving& director) const {
  if (_layout == eSplitScreen::Off || !director._secondPlayerCar || !director.isMatchRunning()) return false;
  // From the faceoff that opens the match until the view leaves the pitch for the result.
  const vb::VirtualCamera* shown = director.currentCam();
  // Any other camera, or none, joins the views again.
  return shown && (shown == director._faceoffCamera.get() || shown == director._gameplayCamera.get());
}

void SplitScreen::Update() {
  Gameplay_Driving* director = Director();
  if (!director) return;
  const bool running = director->isMatchRunning();
  // Only on the frame a match begins, and before Wanted uses the layout.
  if (running && !_matchRunning) _layout = Stored();
  _matchRunning = running;
  const bool split = Wanted(*director);
  // Turning the setting off during a match ends up here too, since Wanted then turns false.
  if (split != _split) Apply(*director, split);
  // Repeated each frame, so a resized window or a change between side by side and stacked takes
  // effect without another Apply.
  if (_split) Place(*director);
}

// Split, each play camera frames its own player's car and the ball; joined, the one play camera frames both again.
void SplitScreen::Apply(Gameplay_Driving& director, bool split) {
  _split = split;
  const Car* secondCar = director._secondPlayerCar.get();
  const Car* firstCar = director._userCar.get();
  const vb::Transform* second = secondCar ? &secondCar->transform() : nullptr;
  const vb::Transform* first = firstCar ? &firstCar->transform() : nullptr;
  // Both groups are built afresh from `_mainTargets`, which stays complete; that is what lets
  // joining bring back the full list.
  if (vb::CameraTargetGroup* group = director._camTargetGroup.get())
    group->targets = split ? LedBy(director._mainTargets, first, second) : director._mainTargets;
  if (vb::CameraTargetGroup* group = _secondTargets.get())
    group->targets = split ? LedBy(director._mainTargets, second, first) : std::vector<vb::CameraTargetGroup::Target>{};
  if (vb::VirtualCamera* play = _secondPlayCamera.get()) play->entity().SetActive(split);
  if (vb::Camera* view = _secondView.get()) view->entity().SetActive(split);
  // Place no longer runs once joined, so the first camera must get the whole window back here, and
  // the score panel its old place below.
  if (vb::Camera* view = FirstView(director); view && !split) view->rect = WHOLE;
  if (!split) PutScoreboardBetweenViews(false);
}

void SplitScreen::Place(Gameplay_Driving& director) {
  const bool stacked = _layout == eSplitScreen::Stacked;
  PutScoreboardBetweenViews(stacked);
  // Only stacked views leave room for the panel; side by side uses the plain divider.
  const std::array<vb::Rect, 2> rects =
      ViewRects(_layout, vb::Screen::width(), vb::Screen::height(), stacked ? ScoreboardBand() : 0);
  if (vb::Camera* view = FirstView(director)) view->rect = rects[0];
  if (vb::Camera* view = _secondView.get()) view->rect = rects[1];
}

// The score panel's height on the screen with a line's margin above and below it; 0 without one.
float SplitScreen::ScoreboardBand() const {
  const vb::RectTransform* board = _scoreboard.get();
  const vb::Canvas* canvas = board ? board->entity().GetComponentInParent<vb::Canvas>() : nullptr;
  if (!canvas) return 0;
  // The panel's size is in canvas units and the scale factor turns it into pixels: 80 units at 1.5
  // give 120 + 8 = 128.
  return board->sizeDelta().y * canvas->scaleFactor() + 2 * DIVIDER_PIXELS;
}

void SplitScreen::PutScoreboardBetweenViews(bool between) {
  vb::RectTransform* board = _scoreboard.get();
  // A stored home means the panel is already between the views. Repeated calls must stop here, or
  // the middle would be saved as its home.
  if (!board || between == _scoreboardHome.has_value()) return;
  if (between) {
    // Saved before the move, as Place overwrites all four values.
    _scoreboardHome = Placement{board->anchorMin(), board->anchorMax(), board->pivot(), board->anchoredPosition()};
    const vb::Vec2 middle{0.5f, 0.5f};
    board->Place(middle, middle, {}, board->sizeDelta(), middle);
    return;
  }
  board->Place(_scoreboardHome->anchorMin, _scoreboardHome->anchorMax, _scoreboardHome->position, board->sizeDelta(),
               _scoreboardHome->pivot);
  // Emptied so that the next move to the middle records the home afresh.
  _scoreboardHome.reset();
}

} // namespace Tovi
