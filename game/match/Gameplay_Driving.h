#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/EntityTemplate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/rig/CameraTargetGroup.h"
#include "game/cars/CarMatch.h"
#include "game/cars/CarTuning.h"
#include "game/cars/DriverKind.h"
#include "game/cars/SmartDriver.h"
#include "game/match/MatchEvents.h"
#include "game/match/MatchPhase.h"
#include "game/match/MatchStats.h"
#include "game/match/PlayMode.h"
#include "game/match/QuickMatchSetup.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class NameOverlay;
class ScoreBox;
namespace vb {
class CameraBrain;
class Entity;
class Label;
class Transform;
class VirtualCamera;
} // namespace vb

namespace Tovi {

class Ball;
class BallCam;
class Car;
class InstantReplay;
class Message;
class ResultScreen;

/// How the player steers on screen: two steering buttons, or a stick.
enum class eControlMode : int32_t { Buttons = 0, Joystick = 1 };

/// The match director: owns what a match needs (the cars taking part, the ball, the faceoff spots, the
/// goals, the score and clock labels, the centre messages, the cameras and the name tags) and runs a
/// match from Play to the result handed back to the front end. One per game scene; registers itself
/// as `Game.gameplay` at creation.
class Gameplay_Driving : public vb::Component {
public:
  /// Preference key written on every change of the control mode (1 buttons, 0 joystick).
  static constexpr const char* CONTROL_MODE = "CNTRL";
  /// Preference key of the "Computer players" setting: 0 Classic, 1 Smart.
  static constexpr const char* COMPUTER_PLAYERS = "CPU_PLAYERS";

  eControlMode _controlMode = eControlMode::Joystick;         ///< current control mode
  vb::Ref<vb::Entity> _touchStickObj;                         ///< the on-screen stick (Joystick mode)
  std::vector<vb::Ref<vb::Entity>> _touchButtonObjs;          ///< the on-screen steering buttons (Buttons mode)
  vb::Ref<Car> _userCar;                                      ///< the player's car; replaced by the front end
  std::vector<vb::Ref<Car>> _cars;                            ///< the cars of this match, the player's first
  std::vector<std::string> _carNames;                         ///< the drivers' names of `_cars`, as the tags show them
  vb::Ref<Ball> _ball;                                        ///< the ball
  std::vector<vb::Ref<vb::Transform>> _userFaceoffPositions;  ///< the user team's two faceoff spots
  std::vector<vb::Ref<vb::Transform>> _cpuFaceoffPositions;   ///< the CPU team's two faceoff spots
  vb::Ref<vb::Label> _userScoreText;                          ///< the user team's goal count
  vb::Ref<vb::Label> _cpuScoreText;                           ///< the CPU team's goal count
  vb::Ref<vb::Label> _clockText;                              ///< the match clock
  vb::Ref<vb::Label> _lastResultText;                         ///< the front end's result label ("READY" at creation)
  vb::Ref<Message> _msg;                                      ///< the big centre message (goal, result)
  vb::Ref<Message> _quickMsg;                                 ///< the quick centre message (countdown, "GO", overtime)
  int _gameSeconds = 180;                                     ///< regulation time, seconds
  std::vector<vb::Ref<vb::Entity>> _firstTutorialObjs;        ///< first page of the steering-buttons hint
  std::vector<vb::Ref<vb::Entity>> _secondTutorialObjs;       ///< second page of the steering-buttons hint
  vb::Ref<vb::Entity> _joystickTutorial;                      ///< the stick hint
  CarTuning _carTuning;                                       ///< game-wide tuning ranges the cars read at a level change
  int _debugUserCarLevel = -1;                                ///< 0 or more: the player's car plays at this level
  std::vector<vb::Ref<Car>> _availableCars;                   ///< every car the player can choose
  vb::Vec2 _aiUpdateRangeBad{0.3f, 1};                        ///< think-interval range of weak computer drivers, s
  vb::Vec2 _aiUpdateRangeStandard{0.1f, 0.35f};               ///< think-interval range of standard computer drivers, s
  vb::Vec2 _aiUpdateRangeGood{0.01f, 0.1f};                   ///< think-interval range of strong computer drivers, s
  int _userGoals = 0;                                         ///< goals of the user team
  int _cpuGoals = 0;                                          ///< goals of the CPU team
  float _remainingTime = 180;                                 ///< seconds left in regulation time
  std::vector<vb::Ref<Car>> _userTeamCars;                    ///< the user team's cars of this match
  std::vector<vb::Ref<Car>> _cpuTeamCars;                     ///< the CPU team's cars of this match
  vb::Ref<vb::Transform> _cpuNet;                             ///< the goal the user team attacks (+z)
  vb::Ref<vb::Transform> _userNet;                            ///< the goal the CPU team attacks (−z)
  int _userFaceoffIdx = 0;                                    ///< which user-team spot (0 or 1) is the player's
  vb::Ref<ScoreBox> _cpuScoreBox;                             ///< the CPU team's goal pop-up
  vb::Ref<ScoreBox> _userScoreBox;                            ///< the user team's goal pop-up
  int _winScore = 3;                                          ///< goals that end the match at once
  vb::Ref<vb::CameraBrain> _mainCamBrain;                     ///< the blending brain on the screen camera
  vb::Ref<vb::CameraBrain> _secondViewBrain;                  ///< the split screen's second view's brain (on while split)
  vb::Ref<vb::VirtualCamera> _gameplayCamera;                 ///< follows the player's car and the ball
  vb::Ref<vb::VirtualCamera> _faceoffCamera;                  ///< shows all four cars at a faceoff
  vb::Ref<vb::VirtualCamera> _mainMenuCamera;                 ///< the main menu's view
  vb::Ref<vb::VirtualCamera> _carSelectCamera;                ///< car select
  vb::Ref<vb::VirtualCamera> _carSelectCamera2;               ///< car select, second view
  std::vector<vb::Ref<vb::VirtualCamera>> _cams;              ///< the five cameras, filled at creation
  vb::Ref<vb::VirtualCamera> _currentCam;                     ///< the active virtual camera
  vb::Ref<vb::CameraTargetGroup> _camTargetGroup;             ///< what the gameplay camera frames
  vb::Ref<vb::CameraTargetGroup> _faceoffTargetGroup;         ///< what the faceoff camera frames
  vb::AudioClipPtr _timerSfx;                                 ///< countdown beep
  vb::AudioClipPtr _goalHornSfx;                              ///< user-team goal and victory
  vb::AudioClipPtr _cpuGoalSfx;                               ///< CPU-team goal and defeat
  std::vector<vb::Ref<NameOverlay>> _nameOverlays;            ///< one name tag per car (at least four)
  std::vector<vb::Ref<NameOverlay>> _secondViewNameOverlays;  ///< the split screen's second view: a tag per car, as above
  vb::Color _overlayColorUser{0, 1, 0, 1};                    ///< tag colour of the player's car
  vb::Color _overlayColorCpu{1, 0, 0, 1};                     ///< CPU tag colour (set at every match start)
  vb::Color _overlayColorTeammate{0, 1, 0, 1};                ///< tag colour of the teammate
  vb::EntityTemplate _userArrowTemplate;                      ///< the direction arrow under the player's car
  vb::Ref<vb::Entity> _userArrow;                             ///< the one arrow made from the template
  std::vector<vb::Ref<vb::Entity>> _crashFx;                  ///< crash effects handed to the cars by index (at least four)
  std::vector<vb::CameraTargetGroup::Target> _mainTargets;    ///< targets of `_camTargetGroup`
  std::vector<vb::CameraTargetGroup::Target> _faceoffTargets; ///< targets of `_faceoffTargetGroup`
  vb::SequenceHandle _switchToMainCamTargets;                 ///< the pending switch to the gameplay camera
  vb::Ref<BallCam> _ballCam;                                  ///< the player's ball cam
  bool _autoPilot = false;  ///< the computer drives the player's car too (demo, simulation); read at Play
  bool _unattended = false; ///< nobody watches (demo, simulation): the result screen passes by itself
  eDriverKind _userAutoDriver = eDriverKind::Classic; ///< the driver of the player's car on autopilot
  std::optional<eDriverKind> _opponentDriverChoice;   ///< unattended runs: the opponents' driver; unset: the setting
  std::optional<eDriverKind> _teammateDriverChoice;   ///< unattended runs: the teammate's driver; unset: the setting
  ePlayMode _playMode = ePlayMode::Single;            ///< one player or two outside a quick match (read at set-up)
  vb::Ref<Car> _secondPlayerCar;                      ///< the second player's car of this match (two players only)
  vb::EntityTemplate _secondPlayerArrowTemplate;      ///< the direction arrow under the second player's car
  vb::Ref<vb::Entity> _secondPlayerArrow;             ///< the one arrow made from it
  std::array<vb::Color, 2> _playerColors{vb::Color{1, 1, 0, 1},
                                         vb::Color{0, 1, 1, 1}}; ///< each player's arrow and, with two players, tag colour
  std::optional<QuickMatchSetup> _quickMatch; ///< set by the front end for a match outside the ladder; cleared at hand-over
  SmartDriver::Skill _smartOpponentSkill;     ///< how well Smart opponents play (the league's, at set-up)

  /// The control mode; writing stores "CNTRL" and shows the matching front-end indicator.
  eControlMode controlMode() const { return _controlMode; }
  void SetControlMode(eControlMode mode);
  /// The player's faceoff spot, `_userFaceoffPositions[_userFaceoffIdx]`; null while the content lacks it.
  vb::Transform* userFaceoffPosition() const;
  /// The active virtual camera.
  vb::VirtualCamera* currentCam() const;
  /// The yaw (degrees) of the view a player (0 or 1) drives by: the stick's up points this way. On a split
  /// screen player two's is the second view's.
  float viewHeading(int player = 0) const;
  /// Where the match stands; changed only through SetPhase.
  eMatchPhase phase() const { return _phase; }
  /// The one gate of every phase change: makes it when IsLegalPhaseChange lists it (true), else logs the
  /// refused change and keeps the phase (false). Setting the current phase again changes nothing.
  bool SetPhase(eMatchPhase next);
  /// True from `StartGame` until the result has been handed to the front end.
  bool isMatchRunning() const { return _phase != eMatchPhase::FrontEnd; }
  /// True from kick-off until the result shows (cars live, clock running or overtime).
  bool isPlaying() const;
  /// True once a team reached the winning score or the result shows, until the hand-over.
  bool isDecided() const;
  /// True while a goal pause runs: further goals are ignored.
  bool isGoalPause() const;
  /// True once the clock of this match ran out with the scores level (until the next match starts).
  bool isOvertime() const { return _wentToOvertime; }
  /// The match's event list (beside the director, made at creation; null once destroyed): what
  /// presentation and reports read.
  MatchEvents* events() const { return _events.get(); }
  /// The match's figures (beside the director, made at creation): touches, shots, saves, scorers, possession.
  MatchStats* stats() const { return _stats.get(); }
  /// The goals' replay (beside the director, from the content; null without one).
  InstantReplay* replay() const;
  /// True while a goal's replay holds the match, and in the frame it ended: its inputs are no other command.
  bool isShowingReplay() const;
  /// The name of car `index` of `_cars` as its tag shows it; empty out of range.
  std::string carName(int index) const;
  /// The goal message: "GOAL" with the last goal's scorer, the assisting teammate and the ball's speed.
  std::string GoalBanner();

  /// Puts the scene back into the front-end state and opens the main menu.
  void OnFeStart(bool doMusic);
  /// Starts a match (the front end's Play, once the menu is hidden).
  void StartGame();
  /// Places the ball and the cars on the faceoff spots; `enableCars` makes them live and bumps the ball.
  void DoFaceoff(bool enableCars);
  /// Turns the player's car into its faceoff facing, at most a full turn per second.
  vb::Sequence RotateUserCarForFaceoff();
  /// Makes `newCam` the one active camera of `_cams` (none active when it is not one of them).
  void SetCurrentCamera(vb::VirtualCamera* newCam);
  /// Points the current camera's follow and look-at targets at `target`; nothing without a current camera.
  void AimCameraAt(vb::Transform& target);
  /// The faceoff camera's 3-s hold, then the gameplay camera.
  vb::Sequence SwitchToMainCamTargets();

  /// A goal reported by the ball; counted only in live play outside a goal pause. `isUserGoal`: the user team scored.
  void OnGoalScored(bool isUserGoal);
  /// The goal sequence: count, pop-up and message, 0.65 s of play, the goal's replay where one is shown, then a
  /// faceoff unless decided.
  vb::Sequence HandleGoal(bool isUserGoal);
  /// Counts one goal (in a goal pause); reaching `_winScore` decides the match.
  void AddGoal(bool isUserGoal);
  /// Writes both goal counts to their labels (only when they changed).
  void UpdateScoreboard();
  /// Ends a match being played at once as a loss for the player (leaving it), and hands it to the front
  /// end as the clock's end does; nothing when none is being played.
  void LeaveMatch();
  /// One player leaves a match that two people play (0: player one, 1: player two): the computer drives their
  /// car on and the match goes on for the other. When nobody else is left at the controls it is LeaveMatch.
  void LeaveAsPlayer(int player);
  /// How many players drive their cars themselves in the match being played (0 when the computer drives them).
  int playersAtTheControls() const;
  /// The clock: regulation, the last five seconds, overtime on a level score, result, hand-over.
  vb::Sequence DoClock();

  /// Who plays this match: the quick match's players, else `_playMode`.
  ePlayMode playMode() const { return _quickMatch ? _quickMatch->playMode() : _playMode; }
  /// True for the cars the players drive: the player's car and, with two players, the second player's.
  bool isPlayerCar(const Car& car) const;
  /// The league the match is played in: the quick match's strength, else the ladder's league.
  int league() const;
  /// Regulation time of the match, seconds: the quick match's length, else `_gameSeconds`.
  int matchSeconds() const;
  /// The stored "Computer players" setting (Classic when unset or out of range).
  static eDriverKind StoredComputerPlayers();
  /// Stores the "Computer players" setting and saves.
  static void StoreComputerPlayers(eDriverKind kind);

  /// The clock label for `seconds` left: "m:ss" from 10 s up, "s.t" below.
  static std::string ClockText(float seconds);
  /// The level of a car drawn for a match in league `league` beside a player's car at level `userLevel`,
  /// capped at `maxLevel` (one random draw).
  static int DrawOpponentLevel(int league, int userLevel, int maxLevel);
  /// The same with the league's own spread: from `userLevel` − 1 up to `userLevel` + `spread` − 1.
  static int DrawOpponentLevel(int league, int userLevel, int maxLevel, int spread);

protected:
  void Awake() override;
  /// The computer's requests for the player's car in unattended runs; the out-of-arena check.
  void LateUpdate() override;
  /// Smart teams' roles, once per physics step of play.
  void FixedUpdate() override;

private:
  vb::Sequence Do_StartGame();
  vb::Sequence ShowHintPages();
  void HideMatchOverlays();
  void ShowTouchControls();
  void SetUpMatch();
  void ApplyDifficulty(int league);
  void PrepareUserCar(int level);
  void DrawOtherCars(int userLevel);
  /// A car of `pool` not yet taking part and not `reserved`; from `_availableCars` when the pool has none left;
  /// null when neither has.
  Car* DrawLeagueCar(const std::vector<vb::Ref<Car>>& pool, const Car* reserved);
  /// The second player's own choice of car in a quick match, at the player's level; null when none is
  /// chosen or it is taking part already.
  Car* SecondPlayersChoice();
  /// Puts the arrow (made from `pattern` on first use) under `car` as its aim arrow.
  static void AttachArrow(Car& car, vb::Ref<vb::Entity>& arrow, const vb::EntityTemplate& pattern);
  /// Hides the arrow and takes it from the car.
  static void DetachArrow(const vb::Ref<Car>& car, const vb::Ref<vb::Entity>& arrow);
  /// The index in `_cars` of the second player's car; -1 with one player.
  int SecondPlayerIndex() const;
  /// What every car of the match is told at set-up.
  CarMatch MatchForCars() const;
  void TagCars();
  /// Both views' name tags: the shared (or first) view's, then the second view's.
  std::array<const std::vector<vb::Ref<NameOverlay>>*, 2> NameTagSets() const;
  eDriverKind DriverFor(const Car& car) const;
  /// The computer driver a car of its side gets: the opponents' or the teammates' choice, else the setting.
  eDriverKind ComputerDriverFor(const Car& car) const;
  /// The computer driver of the opponents' side (`opponent`) or of the player's teammates.
  eDriverKind ComputerDriverForSide(bool opponent) const;
  /// The car of player 0 or 1 of this match; null when there is none.
  Car* PlayersCar(int player) const;
  void PlaceCar(Car& car, int& cpuSpot, int userSpot);
  /// DoFaceoff with the cars live, raised as a kick-off (`first`: the match's opening one).
  void KickOff(bool first);
  void ShowResult();
  /// The result screen, until the player (or, unattended, the run itself) closes it.
  vb::Sequence ShowResultScreen();
  void FreezeMatch();
  void ReportResult(bool win);
  void HandOver(bool win);
  void RecordOutcome(bool win);
  void CheckBallInArena();
  void UpdateClockLabel();
  void Raise(const MatchEvent& event);
  void SetLabel(vb::Label* label, int& shown, int value);

  eMatchPhase _phase = eMatchPhase::FrontEnd;
  bool _wentToOvertime = false; ///< the phase entered overtime this match
  vb::Ref<MatchEvents> _events;
  vb::Ref<MatchStats> _stats;
  vb::Ref<ResultScreen> _resultScreen; ///< found in the scene at the first result
  vb::Ref<InstantReplay> _replay;
  bool _tutorialShown = false;
  int _shownUserGoals = -1; ///< the values last written to the labels, so unchanged ones are not reformatted
  int _shownCpuGoals = -1;
  int _shownClockTenths = -1; ///< key of the clock text last written (see UpdateClockLabel)
};

} // namespace Tovi
