#pragma once

#include <vector>

class NameOverlay;
class ScoreBox;
namespace vb {
class Camera;
class Entity;
class Label;
} // namespace vb
namespace Tovi {
class Message;
class UI;
} // namespace Tovi

/// The match interface of the "Game" scene: the score-and-clock panel, the two centre messages with
/// their pop-in animations, the two goal pop-ups with point markers, four name tags, the on-screen
/// stick and steering buttons, and the hint pages; plus the menu's control-mode switch.
/// The second view of a split screen has four name tags of its own.
namespace MatchHud {

/// The pieces the match director holds.
struct Parts {
  vb::Entity* scoreboard = nullptr; ///< the score-and-clock panel (the front end's `_scoreboardObj`)
  vb::Label* userScore = nullptr;
  vb::Label* cpuScore = nullptr;
  vb::Label* clock = nullptr;
  Tovi::Message* msg = nullptr;      ///< big message: goal and result
  Tovi::Message* quickMsg = nullptr; ///< quick message: countdown, "GO", overtime
  ScoreBox* userScoreBox = nullptr;
  ScoreBox* cpuScoreBox = nullptr;
  std::vector<NameOverlay*> nameTags;           ///< four
  std::vector<NameOverlay*> secondViewNameTags; ///< four more, projected by the split screen's second view
  vb::Entity* touchStick = nullptr;
  std::vector<vb::Entity*> touchButtons;
  std::vector<vb::Entity*> firstHints;
  std::vector<vb::Entity*> secondHints;
  vb::Entity* joystickHint = nullptr;
  vb::Entity* replayMark = nullptr; ///< "REPLAY" and how to skip it, shown while a goal's replay plays
};

/// Builds the match interface under `hud` (the front end's in-match panel); `mainCamera` projects the name tags,
/// `secondView` the second view's.
Parts Build(vb::Entity& hud, vb::Camera* mainCamera, vb::Camera* secondView);

/// Builds the menu's control-mode switch under `mainMenu` and gives `ui` its two indicators.
void BuildControlSwitch(vb::Entity& mainMenu, Tovi::UI& ui);

} // namespace MatchHud
