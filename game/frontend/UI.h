#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class ProfanityFilter;
namespace vb {
class Entity;
class InputField;
class Label;
class Transform;
class VirtualCamera;
} // namespace vb

namespace Tovi {

struct QuickMatchSetup;
class AddItemsScreen;
class BigTutorial;
class Car;
class QuickMatchScreen;
class RewardScreen;
class SelectCar;
class Tournament;

/// The front-end controller: the main menu with the player's car on show, car browsing, the player's
/// name, the control-mode switch, the start of a match and the return to the menu after it, the routing
/// to the reward screen, the floating notice, and the restart and full reset of the game. One per game
/// scene; it registers itself as `Game.ui` at creation and lives as long as the scene.
class UI : public vb::Component {
public:
  /// Store key of the player's car (index in the director's `_availableCars`; absent: first start).
  static constexpr const char* CURRENT_CAR_IDX = "car_idx";
  /// Store key of the player's name.
  static constexpr const char* USERNAME = "USERNAME";
  /// Store keys of the matches won and lost over all leagues.
  static constexpr const char* NUM_WINS = "NUM_WINS";
  static constexpr const char* NUM_LOSSES = "NUM_LOSSES";
  /// Store key of the stored pending prize whose events were logged: a prize shown again is counted once.
  static constexpr const char* COUNTED_PRIZE = "COUNTED_PRIZE";
  /// True (the default): creation seeds the random generator from the clock; a run given a seed clears it.
  static inline bool seedFromClock = true;

  vb::Ref<vb::Entity> _mainMenu;                       ///< the main menu panel
  vb::Ref<vb::Entity> _gameplayHud;                    ///< the in-match interface
  vb::Ref<SelectCar> _selectCar;                       ///< the select-car and upgrade screen
  vb::Ref<Tournament> _tournament;                     ///< the ladder
  vb::Ref<RewardScreen> _rewardScreen;                 ///< the prize screen
  vb::Ref<QuickMatchScreen> _quickMatchScreen;         ///< the choices of a match outside the ladder
  vb::Ref<AddItemsScreen> _moreCoinsScreen;            ///< shown when an upgrade lacks coins
  vb::Ref<AddItemsScreen> _moreCarsScreen;             ///< shown when an upgrade lacks cards
  vb::Ref<ProfanityFilter> _profanityFilter;           ///< checks the player's name
  vb::Ref<BigTutorial> _bigTutorial;                   ///< the controls tutorial, started by the match director
  vb::Ref<vb::Label> _lastResultText;                  ///< result of the last match
  vb::Ref<vb::Label> _floatAwayText;                   ///< the floating notice
  vb::Ref<vb::Entity> _noAdsButtonObj;                 ///< the no-ads button of the menu
  std::vector<vb::Ref<vb::VirtualCamera>> _selectCams; ///< cameras that take turns while browsing cars
  vb::Ref<vb::InputField> _userNameField;              ///< where the player edits the name
  std::vector<std::string> _userNames;                 ///< names given to computer drivers
  vb::Ref<vb::Entity> _joystickControlObj;             ///< the joystick indicator and control
  vb::Ref<vb::Entity> _arrowsControlObj;               ///< the arrow-buttons indicator and control
  vb::Ref<vb::Entity> _scoreboardObj;                  ///< the score-and-clock panel
  bool _debugHideNoAds = true;                         ///< reserved; nothing reads it
  int _currentCarIdx = -1;                             ///< index of the car on show in the director's `_availableCars`
  bool _unlockAll = false;                             ///< every car reads as unlocked (see unlockAll)
  std::string _userName = "Player";                    ///< mirror of "USERNAME"
  int _numWins = 0;                                    ///< mirror of "NUM_WINS"
  bool _resultStored = false;                          ///< RecordResult ran for the next OnGameOver
  int _numLosses = 0;                                  ///< mirror of "NUM_LOSSES"

  /// The player's name; writing stores it.
  const std::string& userName() const { return _userName; }
  void SetUserName(const std::string& name);
  /// Matches won over all leagues; writing stores it.
  int numWins() const { return _numWins; }
  void SetNumWins(int wins);
  /// Matches lost over all leagues; writing stores it.
  int numLosses() const { return _numLosses; }
  void SetNumLosses(int losses);
  /// True: every car reads as unlocked (not stored).
  bool unlockAll() const { return _unlockAll; }
  void SetUnlockAll(bool unlock) { _unlockAll = unlock; }

  /// Play: hides the menu, shows the match overlay and starts a match.
  void OnPlayPressed();
  /// Opens the quick-match screen from the main menu (not while the ladder's sequence runs).
  void OpenQuickMatch();
  /// Closes the quick-match screen and returns to the main menu.
  void CloseQuickMatch();
  /// Starts a match outside the ladder with `setup`: its arena look, length, opponents' league and car;
  /// the menu's stored car stays as it is.
  void StartQuickMatch(const QuickMatchSetup& setup);
  /// The end of a quick match: the ladder's arena look back, the quick-match screen with the score and a
  /// rematch offer; the ladder, the win and loss counts, coins and cards are left as they are.
  void OnQuickMatchOver(int userGoals, int cpuGoals);
  /// Opens the car-select screen on the player's car.
  void OpenSelectCar();
  /// Chooses the car on show and returns to the menu.
  void CloseSelectCar();
  /// Returns to the menu with the stored car.
  void CloseSelectCarAndRevert();
  /// Shows the next car of the list (wraps around).
  void OnNextCar();
  /// Shows the previous car of the list (wraps around).
  void OnPrevCar();
  /// Switches the match director between its two control modes.
  void ToggleControlMode();
  /// Erases every stored key, then restarts the game.
  void ResetGame();
  /// Switches the no-ads state on.
  void OnNoAdsPurchased();
  /// Does nothing (kept for the content's binding).
  void ShowSettings(bool show);
  /// The name check after an edit of the name field.
  void OnUserNameEditEnd(const std::string& arg0);

  /// Returns to the main menu: the player's car on show, the other screens hidden.
  void OpenMainMenu(bool doMusic);
  /// Stores a decided match in one save: the win or loss counted and the ladder's step.
  void RecordResult(bool isWin);
  /// After the result screen: back to the menu and the ladder's sequence started on the result, stored
  /// here unless RecordResult already did.
  void OnGameOver(bool isWin);
  /// Opens the reward screen on a prize of `numCars` cards of `rewardCar` and `numCoins` coins; its
  /// events are logged at its first showing only, not when a prize left unopened is shown again.
  void ShowRewardScreen(Car* rewardCar, int numCars, int numCoins, int nextLevel, bool isGift);
  /// Puts the player's car on its faceoff spot for a match.
  void MoveUserCarToFaceoff();
  /// Puts the player's car back on its menu pose.
  void MoveUserCarToMainMenu();
  /// Hands the view to the other select camera, aimed at `t`.
  void SelectCamLookAt(vb::Transform& t);
  /// A made-up name for a computer driver.
  std::string GetRandomUsername() const;
  /// Shows the floating notice with `msg`.
  void ShowFloatAwayText(const std::string& msg);
  /// Discards the scene and starts the game afresh from the boot scene.
  void RestartGame();

  /// Car `index` of the match director's `_availableCars`, or null.
  Car* CarAt(int index) const;
  /// How many cars the player can choose from.
  int carCount() const;
  /// The index of `car` among the selectable cars, or -1.
  int IndexOfCar(const Car* car) const;

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  int StoredCarIdx() const;
  void PickFirstCar();
  void SetBlendTime(float seconds);
  bool BrowsingBlocked() const;
  bool CountPrizeOnce();
  void Browse(int step);
  vb::Sequence Do_NoAdsPurchased();

  bool _toldNotSaved = false;
};

} // namespace Tovi
