#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace vb {
class Entity;
class Image;
class RectTransform;
} // namespace vb

/// One game's marker on the ladder's bar: shows whether the game was won, lost, is still to play or is the
/// championship (trophy) game, and can be highlighted as the current one. Driven by the Tournament.
class GameMarker : public vb::Component {
public:
  vb::Ref<vb::Entity> _trophy;                              ///< trophy icon
  vb::Ref<vb::Entity> _win;                                 ///< won icon
  vb::Ref<vb::Entity> _loss;                                ///< lost icon
  vb::Ref<vb::Entity> _pending;                             ///< to-be-played icon
  vb::Ref<vb::Image> _outline;                              ///< the ring, tinted by state
  vb::Color _trophyColor{1, 0.92156863f, 0.015686275f, 1};  ///< ring of the trophy game
  vb::Color _winColor{0, 1, 0, 1};                          ///< ring of a won game
  vb::Color _lossColor{1, 0, 0, 1};                         ///< ring of a lost game
  vb::Color _pendingColor{1, 0.92156863f, 0.015686275f, 1}; ///< ring of a game still to play
  vb::Vec3 _smallScale{0.5f, 0.5f, 0.5f};                   ///< reserved
  vb::Ref<vb::Entity> _transitionObj;                       ///< the current-game highlight, shown and hidden by its transition
  bool _isTrophy = false;                                   ///< this is the championship game's marker
  vb::Ref<vb::RectTransform> _rectTransform;                ///< the marker's own rectangle, found on first use

  /// True on the league's last marker.
  bool isTrophy() const { return _isTrophy; }
  void SetIsTrophy(bool isTrophy) { _isTrophy = isTrophy; }

  /// Plays the highlight's show transition (again, when already current).
  void MakeCurrent();
  /// Plays the highlight's hide transition.
  void MakeNotCurrent();
  /// Green ring, won icon.
  void ShowWin();
  /// Red ring, lost icon.
  void ShowLoss();
  /// Trophy ring and icon.
  void ShowTrophy();
  /// Still to play: the pending look, or the trophy look on the trophy marker.
  void ShowPending();
  /// Places the marker at (xPos, 0) in the bar's units.
  void SetPosition(float xPos);

private:
  void ShowOnly(const vb::Ref<vb::Entity>& icon, const vb::Color& ringColor);
};
