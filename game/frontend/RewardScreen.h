#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

enum class AdResult : int32_t;
namespace vb {
class Entity;
class Label;
class ParticleSystem;
class Transform;
} // namespace vb

namespace Tovi {

class Car;

/// Presents a prize (cards of one car and coins) and applies it: closed under a title and a trophy,
/// opened plainly or tripled by an advert, counted up with the prize car shown, optionally doubled by
/// another advert, then collected. The ladder keeps the prize in the store until it is applied.
class RewardScreen : public vb::Component {
public:
  vb::Ref<vb::Transform> _prizeRoot; ///< parent of the prize car's model
  vb::Ref<vb::Label> _titleText;
  vb::Ref<vb::Entity> _trophy;
  vb::Ref<vb::Entity> _coinObj;
  vb::Ref<vb::Label> _coinText;
  vb::Ref<vb::Entity> _rewardTextObj;
  vb::Ref<vb::Label> _rewardNameText;
  vb::Ref<vb::Label> _rewardAmtText;
  std::vector<vb::Ref<vb::ParticleSystem>> _fx; ///< played when the car model shows
  vb::Ref<vb::Entity> _collectButtons;          ///< collect buttons with the double-it offer
  vb::Ref<vb::Entity> _collectButtonsNoAd;
  vb::Ref<vb::Entity> _openButons; ///< open buttons with the triple-it offer
  vb::Ref<vb::Entity> _openButonsNoAd;
  vb::AudioClipPtr _showSfx;
  vb::AudioClipPtr _openSfx;
  vb::AudioClipPtr _coinSfx;
  vb::AudioClipPtr _fanfareSfx;               ///< reserved
  std::vector<vb::AudioClipPtr> _fireworkSfx; ///< reserved
  vb::Ref<vb::Entity> _rewardObj;             ///< the prize car's model, a copy made for this screen
  vb::Ref<Car> _rewardCar;
  int _numCars = 0;
  int _numCoins = 0;
  int _nextLevel = 0;
  int _lastNumCoinsAdded = 0;
  int _lastNumCarsAdded = 0;

  /// Shows the closed prize; the prize is kept in the store until it is opened.
  void Show(Car* rewardCar, int numCars, int numCoins, int nextLevel, bool isGift);
  /// The plain open button, with its multiplier.
  void OpenReward(int mult);
  /// The triple-it button: asks for a rewarded advert.
  void OnOpenMultTapped();
  /// Opens tripled on a finished advert.
  void HandleOpenMultShowResult(AdResult result);
  /// The double-it button: asks for a rewarded advert.
  void OnMultRewardTapped();
  /// Grants the last open again on a finished advert.
  void HandleMultRewardShowResult(AdResult result);
  /// Collects and returns to the menu.
  void CollectAndHide();
  /// Collects, chooses the prize car and opens the select-car screen on it.
  void CollectUseAndHide();
  /// Click sound of the advert buttons.
  void OnAdRequested();
  /// Hides the screen and drops the prize model.
  void Hide();
  /// True while the screen is shown.
  bool isShown() const;
  /// True once the prize is shown and can be collected (the way out of the screen).
  bool canCollect() const { return _state == State::Opened || _state == State::OpenedWithOffer; }
  /// Where the screen stands: closed prize, opening, opened (with or without the double-it offer), doubling.
  enum class State { Hidden, Closed, Opening, Opened, OpenedWithOffer, Doubling };
  /// Where the screen stands now (unattended runs press its buttons by it).
  State state() const { return _state; }

  /// The closed prize under its title and trophy, then the open buttons.
  vb::Sequence DoShow(bool isGift);
  /// Opens the prize `mult` times over: applies it, counts coins and cards up, shows the car.
  vb::Sequence DoOpen(int mult);
  /// Grants the last open once more (the argument has no effect).
  vb::Sequence DoMultCurrentRewards(int mult);

private:
  void AskRewardedAd(void (RewardScreen::*handler)(AdResult));
  void DropPrizeModel();
  void ApplyPrize(int mult);
  void ShowPrizeModel();
  void ShowOffer(const vb::Ref<vb::Entity>& withAd, const vb::Ref<vb::Entity>& withoutAd, bool offer);
  vb::Sequence CountUp(vb::Ref<vb::Label> label, int amount, int mult, float& chimePitch);

  bool _isGift = false;
  State _state = State::Hidden;
};

} // namespace Tovi
