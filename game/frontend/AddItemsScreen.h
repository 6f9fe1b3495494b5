#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Vec2Int.h"
#include "game/frontend/GenericScreen.h"

#include <cstdint>
#include <string>

enum class AdResult : int32_t;
namespace vb {
class Entity;
class Label;
} // namespace vb

namespace Tovi {

class Car;

/// The more-coins or more-cars pop-up: offers a rewarded advert when one is ready, and on a finished
/// advert grants cards of `_rewardCar`, coins, or both, announced by the floating notice.
class AddItemsScreen : public GenericScreen {
public:
  vb::Vec2Int _carRange{0, 0};   ///< cards granted: min inclusive, max exclusive
  vb::Vec2Int _coinRange{0, 0};  ///< its draw decides whether coins are granted
  vb::Ref<vb::Entity> _adButton; ///< the watch-an-advert button
  vb::Ref<vb::Entity> _okButton; ///< shown instead when no advert is ready
  vb::Ref<vb::Label> _title;
  vb::Ref<vb::Label> _text; ///< the explanation (none: no text)
  vb::Ref<Car> _rewardCar;  ///< the car whose cards are granted; set before Show(true)
  std::string _titleString = "NOT_ENOUGH_TITLE";
  std::string _adString;    ///< explanation key when an advert is offered
  std::string _noAdsString; ///< explanation key when none is
  std::string _successAddItemString = "SUCCESS_ADD_ITEM";
  vb::AudioClipPtr _sfx; ///< played when items are granted

  /// Sets the screen up when showing, then shows or hides it.
  void Show(bool show) override;
  /// Shows the advert or the ok button and the matching explanation.
  void Setup();
  /// The advert button: asks for a rewarded advert, or closes when none is ready any more.
  void OnAdPressed();
  /// Grants the items on a finished advert; closes the screen in every case.
  void OnAddItemShowResult(AdResult result);
  /// Grants the items and shows the notice.
  void ShowResults();
  /// Coins one advert gives in a league of prize-coin range `leagueRange`: a quarter of one draw, at least 1.
  static int CoinGrant(vb::Vec2Int leagueRange);
};

} // namespace Tovi
