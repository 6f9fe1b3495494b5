#include "content/match/MatchHud.h"

#include "content/UiBuilder.h"
#include "content/match/HudPictures.h"
#include "content/match/OneLineFit.h"
#include "content/match/TextShadow.h"
#include "content/match/TouchControlLook.h"
#include "engine/core/Entity.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchStick.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TransitionAnimator.h"
#include "game/frontend/UI.h"
#include "game/match/BallPointer.h"
#include "game/match/Message.h"
#include "game/match/NameOverlay.h"
#include "game/match/ScoreBox.h"
#include "game/text/DevicePrompt.h"
#include "game/text/LocalText.h"

#include <string>
#include <vector>

namespace MatchHud {
namespace {

using UiBuilder::Placement;

const vb::Color PANEL{0.04f, 0.06f, 0.14f, 0.62f};
// The score and clock stay readable over the brightest pitch and whatever lies behind.
const vb::Color SCOREBOARD_PANEL{0.04f, 0.06f, 0.14f, 0.9f};
const vb::Color SHADOW{0, 0, 0, 0.55f};
const vb::Color HINT_TEXT{1, 1, 1, 1};
constexpr vb::Vec2 SHADOW_OFFSET{4, -4};
constexpr vb::Vec2 BOLD_OFFSET{3, 0};
constexpr float OUTLINE = 3.5f; ///< canvas units each outline copy stands off the text
// The message banners show the team colour darkened behind the bright text in the same colour.
const vb::Color BANNER_DARKEN{0.32f, 0.32f, 0.32f, 0.78f};
const vb::Color REPLAY_RED{0.92f, 0.12f, 0.12f, 1};

constexpr vb::Vec2 TOP_CENTRE{0.5f, 1}, BOTTOM_CENTRE{0.5f, 0};
/// Stretched over the whole parent.
const Placement FILL{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {}};

/// Stretched over an area of the parent given as fractions (origin lower-left).
Placement Spanning(const vb::Rect& area) {
  return {.anchorMin = {area.x, area.y}, .anchorMax = {area.xMax(), area.yMax()}, .size = {}};
}

/// A fixed size at the parent's middle, nudged by `offset`.
Placement AtMiddle(vb::Vec2 size, vb::Vec2 offset = {}) { return {.position = offset, .size = size}; }

vb::Entity& Node(vb::Entity& parent, const std::string& name, const Placement& place) {
  vb::Entity& entity = vb::Entity::Create(name, &parent.transform());
  vb::RectTransform::On(entity).Place(place.anchorMin, place.anchorMax, place.position, place.size, place.pivot);
  return entity;
}

/// A copy of `label` under `parent`, shifted by `offset`, kept in step with it.
void CopyOf(vb::Entity& parent, vb::Label& label, const std::string& name, const Placement& place, vb::Vec2 offset,
            const vb::Color& color, TextShadow::Kind kind) {
  Placement shifted = place;
  shifted.position = place.position + offset;
  vb::Label& copy = UiBuilder::Text(parent, name, shifted, label.text(), label.fontSize(), label.alignment(), color);
  TextShadow& copier = copy.entity().AddComponent<TextShadow>();
  copier._source = label;
  copier._shadow = copy;
  copier._kind = kind;
}

/// How a label is set off from what lies behind it.
enum class Look { Plain, Bold, Outlined };

/// A label with a dark copy just behind it, readable over any part of the arena. Bold adds a copy in its
/// own colour beside it for weight; Outlined rings it with copies that contrast with its colour, for team
/// colours of any lightness. The copies are made first, so they draw under the label.
vb::Label& ShadowedText(vb::Entity& parent, const std::string& name, const Placement& place, const std::string& text,
                        float fontSize, const vb::Color& color, vb::TextAnchor alignment = vb::TextAnchor::MiddleCenter,
                        Look look = Look::Plain) {
  vb::Entity& holder = Node(parent, name + " Copies", FILL);
  vb::Label& label = UiBuilder::Text(parent, name, place, text, fontSize, alignment, color);
  CopyOf(holder, label, name + " Shadow", place, SHADOW_OFFSET, SHADOW, TextShadow::Kind::Shadow);
  if (look == Look::Outlined)
    for (const vb::Vec2 edge : {vb::Vec2{-OUTLINE, 0}, vb::Vec2{OUTLINE, 0}, vb::Vec2{0, OUTLINE}, vb::Vec2{0, -OUTLINE}})
      CopyOf(holder, label, name + " Edge", place, edge, SHADOW, TextShadow::Kind::Contrast);
  if (look != Look::Plain)
    CopyOf(holder, label, name + " Weight", place, BOLD_OFFSET * (fontSize / 100), color, TextShadow::Kind::Weight);
  return label;
}

void Localise(vb::Label& label, const char* key) { label.entity().AddComponent<Tovi::LocalText>().SetKey(key); }

// ---- score and clock ----

void BuildScoreboard(vb::Entity& hud, Parts& parts) {
  // Low and compact at the top edge: the far goal shows below it from the gameplay camera.
  vb::Entity& board =
      Node(hud, "Scoreboard",
           {.anchorMin = TOP_CENTRE, .anchorMax = TOP_CENTRE, .position = {0, -8}, .size = {520, 96}, .pivot = TOP_CENTRE});
  board.AddComponent<vb::Image>().SetSprite(HudPictures::RoundedRect(260, 48, 18));
  board.GetComponent<vb::Image>()->SetColor(SCOREBOARD_PANEL);
  parts.scoreboard = &board;
  const auto middle = vb::TextAnchor::MiddleCenter;
  const auto scoreAt = [](float edge, float inset) {
    return Placement{.anchorMin = {edge, 0}, .anchorMax = {edge, 1}, .position = {inset, 0}, .size = {130, 0}};
  };
  parts.userScore = &ShadowedText(board, "User Score", scoreAt(0, 78), "0", 76, vb::Color::white(), middle, Look::Outlined);
  parts.cpuScore = &ShadowedText(board, "Cpu Score", scoreAt(1, -78), "0", 76, vb::Color::white(), middle, Look::Outlined);
  parts.clock =
      &ShadowedText(board, "Clock", {.anchorMin = BOTTOM_CENTRE, .anchorMax = TOP_CENTRE, .position = {0, 0}, .size = {260, 0}},
                    "3:00", 64, vb::Color::white(), middle, Look::Bold);
  // "OVERTIME" in any language stays inside the board, on one line.
  parts.clock->entity().AddComponent<OneLineFit>()._fontSize = 64;
}

// ---- centre messages ----

// Seconds into a banner message before its darkened band starts to fade in.
constexpr float BANNER_BAND_IN_SECS = 0.3f;

/// A message that pops in (scale overshoot), holds, fades, and hides itself through its clip's end event; with
/// `banner`, a darkened band of its colour behind it, coming in a moment after the text.
Tovi::Message& BuildMessage(vb::Entity& hud, const std::string& name, const Placement& place, float fontSize, float holdSecs,
                            bool banner) {
  vb::Entity& root = Node(hud, name, place);
  Tovi::Message& message = root.AddComponent<Tovi::Message>();
  if (banner) {
    vb::Image& back = UiBuilder::Panel(root, name + " Banner", Spanning({0, 0.2f, 1, 0.6f}), vb::Color::white(),
                                       HudPictures::RoundedRect(400, 80, 40));
    back.SetTint(BANNER_DARKEN);
    message._imagesToTint.emplace_back(back);
    // The band comes in only after the first moments of a goal's blast, which it would hide in the goal mouth.
    vb::ClipAnimation& delay = back.entity().AddComponent<vb::ClipAnimation>();
    delay.AddTrack(
        {vb::ClipProperty::Alpha, {{0, 0}, {BANNER_BAND_IN_SECS, 0, vb::EaseType::OutQuad}, {BANNER_BAND_IN_SECS + 0.2f, 1}}});
  }
  message._text =
      ShadowedText(root, name + " Text", FILL, "", fontSize, vb::Color::white(), vb::TextAnchor::MiddleCenter, Look::Outlined);

  vb::ClipAnimation& clip = root.AddComponent<vb::ClipAnimation>();
  const float fadeAt = 0.22f + holdSecs;
  clip.AddTrack({vb::ClipProperty::Scale,
                 {{0, 0.2f, vb::EaseType::OutBack},
                  {0.22f, 1, vb::EaseType::Linear},
                  {fadeAt, 1, vb::EaseType::InQuad},
                  {fadeAt + 0.28f, 1.15f}}});
  clip.AddTrack({vb::ClipProperty::Alpha,
                 {{0, 0, vb::EaseType::OutQuad}, {0.12f, 1}, {fadeAt, 1, vb::EaseType::InQuad}, {fadeAt + 0.28f, 0}}});
  clip.AddEvent(fadeAt + 0.3f, "OnMessageComplete");
  clip.onEvent().AddListener([ref = vb::Ref<Tovi::Message>(message)](std::string_view event) {
    if (ref && event == "OnMessageComplete") ref->OnMessageComplete();
  });
  root.SetActive(false);
  return message;
}

// ---- replay mark ----

/// "REPLAY" with a red dot at the top left, under the user team's goal pop-up, and the way to skip it below.
vb::Entity& BuildReplayMark(vb::Entity& hud) {
  vb::Entity& root =
      Node(hud, "Replay Mark",
           {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {40, -180}, .size = {460, 150}, .pivot = {0, 1}});
  vb::Entity& plate = Node(root, "Replay Plate", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .size = {400, 96}, .pivot = {0, 1}});
  plate.AddComponent<vb::Image>().SetSprite(HudPictures::RoundedRect(200, 48, 18));
  plate.GetComponent<vb::Image>()->SetColor(SCOREBOARD_PANEL);
  vb::Entity& dot =
      Node(plate, "Replay Dot", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {48, 0}, .size = {36, 36}});
  dot.AddComponent<vb::Image>().SetSprite(HudPictures::RoundedRect(18, 18, 9));
  dot.GetComponent<vb::Image>()->SetColor(REPLAY_RED);
  Localise(ShadowedText(plate, "Replay Text", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {40, 0}, .size = {-80, 0}},
                        "REPLAY", 64, vb::Color::white(), vb::TextAnchor::MiddleCenter, Look::Bold),
           "REPLAY");
  Localise(ShadowedText(root, "Replay Skip",
                        {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .position = {0, 0}, .size = {0, 44}, .pivot = {0, 0}},
                        "REPLAY_SKIP", 30, vb::Color::white(), vb::TextAnchor::MiddleLeft, Look::Outlined),
           "REPLAY_SKIP");
  root.SetActive(false);
  return root;
}

// ---- goal pop-ups ----

ScoreBox& BuildScoreBox(vb::Entity& hud, const std::string& name, float side, const char* titleKey) {
  vb::Entity& root = Node(
      hud, name,
      {.anchorMin = TOP_CENTRE, .anchorMax = TOP_CENTRE, .position = {side * 470, -40}, .size = {300, 120}, .pivot = TOP_CENTRE});
  root.AddComponent<vb::Image>().SetSprite(HudPictures::RoundedRect(150, 60, 20));
  root.GetComponent<vb::Image>()->SetColor(PANEL);
  ScoreBox& box = root.AddComponent<ScoreBox>();
  vb::TransitionAnimator& animator = root.AddComponent<vb::TransitionAnimator>();
  animator.SetShow({vb::TransitionKind::Scale, 0.3f, vb::EaseType::OutBack});
  animator.SetHide({vb::TransitionKind::Fade, 0.35f, vb::EaseType::InQuad});
  animator.SetUseUnscaledTime(false);
  vb::Label& title =
      ShadowedText(root, name + " Title",
                   {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -8}, .size = {0, 44}, .pivot = TOP_CENTRE}, "", 34,
                   vb::Color::white());
  Localise(title, titleKey);
  box._title = title;
  const auto dot = HudPictures::Disc(48);
  for (int i = 0; i < 3; ++i) {
    vb::Image& marker = UiBuilder::Panel(
        root, name + " Point " + std::to_string(i),
        {.anchorMin = BOTTOM_CENTRE, .anchorMax = BOTTOM_CENTRE, .position = {(i - 1) * 70.0f, 38}, .size = {48, 48}},
        vb::Color::white(), dot);
    vb::TransitionAnimator& pop = marker.entity().AddComponent<vb::TransitionAnimator>();
    pop.SetShow({vb::TransitionKind::Scale, 0.45f, vb::EaseType::OutBack});
    pop.SetUseUnscaledTime(false);
    box._scoreIndicators.emplace_back(marker.entity());
  }
  root.SetActive(false);
  return box;
}

// ---- name tags ----

NameOverlay& BuildNameTag(vb::Entity& hud, const std::string& name, vb::Camera* camera) {
  // Wide enough for the longest name a player may type (16 wide letters) on one line; the letters stand
  // over 18 pixels tall on a 720-line screen.
  vb::Entity& root = Node(hud, name, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = {760, 140}, .pivot = BOTTOM_CENTRE});
  NameOverlay& tag = root.AddComponent<NameOverlay>();
  tag._cam = camera;
  tag._yOffset = 2.2f; // clears the roof of the tallest car
  // Full strength as far as the faceoff camera stands from the nearer cars; the far end's tags recede.
  tag._nearDistance = 40;
  tag._farDistance = 95;
  tag._farAlpha = 0.4f;
  vb::Entity& look = Node(root, "Look", FILL);
  tag._look = look.AddComponent<vb::CanvasGroup>();
  vb::Label& text = ShadowedText(look, "Name", FILL, "", 56, vb::Color::white(), vb::TextAnchor::LowerCenter, Look::Outlined);
  text.SetRichText(true);
  tag._text = text;
  vb::TransitionAnimator& animator = root.AddComponent<vb::TransitionAnimator>();
  // The tags flash up at each live faceoff and fade slowly, so the names can be read first.
  animator.SetHide({vb::TransitionKind::Fade, 2.4f, vb::EaseType::InCubic});
  animator.SetUseUnscaledTime(false);
  root.SetActive(false);
  return tag;
}

/// The pointer to a ball out of the picture of one view: a ball-white disc with a chevron beyond it on the ball's side.
void BuildBallPointer(vb::Entity& hud, const std::string& name, vb::Camera* view) {
  vb::Entity& root = Node(hud, name, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = {80, 80}, .pivot = {0.5f, 0.5f}});
  Tovi::BallPointer& pointer = root.AddComponent<Tovi::BallPointer>();
  pointer._cam = view;
  pointer._rt = root.GetComponent<vb::RectTransform>();
  vb::Entity& look = Node(root, "Look", FILL);
  UiBuilder::Panel(look, "Rim", AtMiddle({80, 80}), {0.05f, 0.08f, 0.2f, 0.8f}, HudPictures::Disc(64));
  UiBuilder::Panel(look, "Ball", AtMiddle({60, 60}), {0.97f, 0.97f, 0.94f, 1}, HudPictures::Disc(64));
  vb::Entity& turn = Node(look, "Turn", AtMiddle({80, 80}));
  UiBuilder::Panel(turn, "Arrow", AtMiddle({56, 56}, {54, 0}), {1.0f, 0.93f, 0.25f, 1}, HudPictures::Chevron(96));
  pointer._turn = turn.transform();
  pointer._look = look;
  look.SetActive(false);
}

// ---- on-screen controls and hints ----

/// An image exactly over a touch area (fractions of the screen, origin lower-left).
vb::Image& OverArea(vb::Entity& parent, const std::string& name, const vb::Rect& area, const vb::Color& color,
                    std::shared_ptr<const vb::Texture2D> picture) {
  return UiBuilder::Panel(parent, name, Spanning(area), color, std::move(picture));
}

vb::Label& Hint(vb::Entity& parent, const std::string& name, const Placement& place, const char* key) {
  vb::Label& label = ShadowedText(parent, name, place, "", 50, HINT_TEXT);
  label.entity().AddComponent<Tovi::DevicePrompt>()._key = key; // the words of the device in use
  return label;
}

vb::Entity& HintPage(vb::Entity& hud, const std::string& name) {
  vb::Entity& page = Node(hud, name, FILL);
  vb::TransitionAnimator& animator = page.AddComponent<vb::TransitionAnimator>();
  animator.SetShow({vb::TransitionKind::Fade, 0.25f, vb::EaseType::OutQuad});
  animator.SetHide({vb::TransitionKind::Fade, 0.25f, vb::EaseType::InQuad});
  animator.SetUseUnscaledTime(false);
  page.SetActive(false);
  return page;
}

void BuildTouchControls(vb::Entity& hud, Parts& parts) {
  vb::Entity& holder = Node(hud, "Touch Controls", FILL);
  vb::TouchControls& touch = holder.AddComponent<vb::TouchControls>();
  TouchControlLook& look = holder.AddComponent<TouchControlLook>();
  // Shown only while the mouse or touch drives: keys and pads play without them.
  vb::Entity& controls = Node(holder, "Touch Layer", FILL);
  touch.deviceLayer = controls;

  const vb::Rect stickArea{0.025f, 0.05f, 0.2f, 0.36f};
  vb::Entity& stick = Node(controls, "Stick", Spanning(stickArea));
  vb::TouchStick& touchStick = stick.AddComponent<vb::TouchStick>();
  touchStick.area = stickArea;
  UiBuilder::Panel(stick, "Stick Base", AtMiddle({300, 300}), {1, 1, 1, 0.45f}, HudPictures::Ring(128, 0.16f));
  vb::Image& knob = UiBuilder::Panel(stick, "Stick Knob", AtMiddle({130, 130}), {1, 1, 1, 0.75f}, HudPictures::Disc(64));
  look._stick = touchStick;
  look._knob = knob.rectTransform();
  look._knobTravel = 90;
  parts.touchStick = &stick;

  const auto chevron = HudPictures::Chevron(96);
  const vb::Rect areas[2] = {{0.02f, 0.04f, 0.15f, 0.28f}, {0.83f, 0.04f, 0.15f, 0.28f}};
  for (int i = 0; i < 2; ++i) {
    vb::Entity& buttonEntity = Node(controls, i == 0 ? "Left Button" : "Right Button", FILL);
    vb::TouchButton& button = buttonEntity.AddComponent<vb::TouchButton>();
    button.area = areas[i];
    button.control = i == 0 ? vb::InputControl::LeftTrigger : vb::InputControl::RightTrigger;
    vb::Image& face = OverArea(buttonEntity, "Face", areas[i], look._idle, HudPictures::RoundedRect(96, 96, 30));
    vb::Image& arrow = UiBuilder::Panel(face.entity(), "Arrow", AtMiddle({150, 150}), {0.05f, 0.08f, 0.2f, 0.85f}, chevron);
    if (i == 0) arrow.rectTransform().transform().SetLocalScale({-1, 1, 1});
    look._buttons.push_back({button, face});
    buttonEntity.SetActive(false);
    parts.touchButtons.push_back(&buttonEntity);
  }
  stick.SetActive(false);
  // The ball cam's switch, in either control mode, high on the right clear of the steering button.
  const vb::Rect ballCamArea{0.9f, 0.62f, 0.08f, 0.14f};
  vb::Entity& ballCam = Node(controls, "Ball Cam Button", FILL);
  vb::TouchButton& ballCamButton = ballCam.AddComponent<vb::TouchButton>();
  ballCamButton.area = ballCamArea;
  ballCamButton.control = vb::InputControl::BallCam;
  vb::Image& ballCamFace = OverArea(ballCam, "Face", ballCamArea, look._idle, HudPictures::Disc(64));
  UiBuilder::Panel(ballCamFace.entity(), "Ball", AtMiddle({70, 70}), {0.05f, 0.08f, 0.2f, 0.85f}, HudPictures::Ring(64, 0.3f));
  look._buttons.push_back({ballCamButton, ballCamFace});
}

/// A line of text across the screen from `left` to `right` (fractions of its width), standing on the
/// height `at` (a fraction of its height) raised by `lift`, `tall` canvas units high.
Placement Band(float left, float right, float at, float lift, float tall) {
  return {.anchorMin = {left, at}, .anchorMax = {right, at}, .position = {0, lift}, .size = {0, tall}, .pivot = BOTTOM_CENTRE};
}

/// Builds the hint pages; returns the hints' rectangles, which the name tags keep clear of.
std::vector<vb::Ref<vb::RectTransform>> BuildHints(vb::Entity& hud, Parts& parts) {
  std::vector<vb::Ref<vb::RectTransform>> areas;
  const auto add = [&](vb::Entity& page, const std::string& name, const Placement& place, const char* key) {
    areas.emplace_back(Hint(page, name, place, key).rectTransform());
  };
  vb::Entity& first = HintPage(hud, "Hint Turn");
  add(first, "Hint Left", Band(0.01f, 0.4f, 0.33f, 10, 140), "TUTORIAL_LEFT");
  add(first, "Hint Right", Band(0.6f, 0.99f, 0.33f, 10, 140), "TUTORIAL_RIGHT");
  parts.firstHints.push_back(&first);
  vb::Entity& second = HintPage(hud, "Hint Boost");
  add(second, "Hint Boost Text", Band(0.2f, 0.8f, 0.1f, 0, 140), "TUTORIAL_BOOST");
  parts.secondHints.push_back(&second);
  vb::Entity& stickHint = HintPage(hud, "Hint Stick");
  add(stickHint, "Hint Stick Text", Band(0.01f, 0.5f, 0.42f, 10, 120), "TUTORIAL_JOYSTICK");
  // The stick hint shows for a few seconds of each match, then fades on its own.
  vb::ClipAnimation& fade = stickHint.AddComponent<vb::ClipAnimation>();
  fade.AddTrack({vb::ClipProperty::Alpha, {{0, 0}, {0.3f, 1}, {3.5f, 1, vb::EaseType::InQuad}, {4.2f, 0}}});
  fade.AddEvent(4.25f, "Done");
  fade.onEvent().AddListener([ref = vb::Ref<vb::Entity>(stickHint)](std::string_view) {
    if (ref) ref->SetActive(false);
  });
  parts.joystickHint = &stickHint;
  return areas;
}

} // namespace

Parts Build(vb::Entity& hud, vb::Camera* mainCamera, vb::Camera* secondView) {
  Parts parts;
  for (int i = 0; i < 4; ++i) {
    parts.nameTags.push_back(&BuildNameTag(hud, "Name Tag " + std::to_string(i), mainCamera));
    parts.secondViewNameTags.push_back(&BuildNameTag(hud, "Second View Name Tag " + std::to_string(i), secondView));
  }
  BuildBallPointer(hud, "Ball Pointer", mainCamera);
  BuildBallPointer(hud, "Second View Ball Pointer", secondView);
  BuildTouchControls(hud, parts);
  const std::vector<vb::Ref<vb::RectTransform>> hints = BuildHints(hud, parts);
  for (const std::vector<NameOverlay*>* tags : {&parts.nameTags, &parts.secondViewNameTags})
    for (NameOverlay* tag : *tags) tag->_keepClearOf = hints;
  BuildScoreboard(hud, parts);
  parts.userScoreBox = &BuildScoreBox(hud, "User Goals", -1, "TEAM_USER");
  parts.cpuScoreBox = &BuildScoreBox(hud, "Cpu Goals", 1, "TEAM_CPU");
  parts.quickMsg = &BuildMessage(hud, "Quick Message", AtMiddle({700, 260}, {0, 150}), 200, 0.35f, false);
  parts.msg = &BuildMessage(hud, "Message", AtMiddle({1100, 280}, {0, 120}), 180, 1.4f, true);
  parts.replayMark = &BuildReplayMark(hud);
  return parts;
}

void BuildControlSwitch(vb::Entity& mainMenu, Tovi::UI& ui) {
  vb::Button& button = UiBuilder::Button(
      mainMenu, "Control Switch",
      {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .position = {-40, 40}, .size = {380, 110}, .pivot = {1, 0}}, PANEL);
  button.GetComponent<vb::Image>()->SetSprite(HudPictures::RoundedRect(190, 55, 22));
  button.onClick().AddListener([ref = vb::Ref<Tovi::UI>(ui)] {
    if (ref) ref->ToggleControlMode();
  });
  vb::Label& caption = UiBuilder::Text(button.entity(), "Caption", Spanning({0, 0.55f, 1, 0.45f}), "", 30);
  Localise(caption, "CONTROLS");
  const auto indicator = [&](const char* name, const char* key) -> vb::Entity& {
    vb::Label& label = UiBuilder::Text(button.entity(), name, Spanning({0, 0.05f, 1, 0.55f}), "", 44,
                                       vb::TextAnchor::MiddleCenter, {1, 0.85f, 0.2f, 1});
    Localise(label, key);
    return label.entity();
  };
  ui._joystickControlObj = indicator("Joystick", "JOYSTICK");
  ui._arrowsControlObj = indicator("Buttons", "BUTTONS");
  ui._arrowsControlObj->SetActive(false);
}

} // namespace MatchHud
