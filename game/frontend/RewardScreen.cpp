#include "game/frontend/RewardScreen.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/TransitionAnimator.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/frontend/UI.h"
#include "game/shell/EntityExtension.h"
#include "game/shell/Game.h"
#include "game/shell/MathUtil.h"
#include "game/shell/ToviTools.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/Tournament.h"

namespace Tovi {
namespace {

/// Render layer of the interface: the prize model is drawn with it.
constexpr int UI_LAYER = 5;
/// Chime pitch step of each count.
constexpr float CHIME_STEP = 0.25f;

Tournament* Ladder() {
  UI* ui = Game::ui();
  return ui ? ui->_tournament.get() : nullptr;
}

void PlayOnce(const vb::AudioClipPtr& clip) {
  if (SoundManager* sound = Game::sound()) sound->PlayOneShot(clip, 1);
}

void Chime(const vb::AudioClipPtr& clip, float pitch) {
  if (SoundManager* sound = Game::sound()) sound->PlaySfxClip(clip, 1, pitch);
}

std::string CountText(int amount) { return "x " + std::to_string(amount); }

void ShowCount(const vb::Ref<vb::Label>& label, int amount) {
  if (!label) return;
  label->SetText(CountText(amount));
  vb::TransitionAnimator::TransitionIn(label->entity());
}

} // namespace

void RewardScreen::DropPrizeModel() {
  if (vb::Entity* model = _rewardObj.get()) vb::Destroy(*model);
  _rewardObj = nullptr;
}

void RewardScreen::Show(Car* rewardCar, int numCars, int numCoins, int nextLevel, bool isGift) {
  DropPrizeModel();
  _rewardCar = rewardCar;
  _numCars = numCars;
  _numCoins = numCoins;
  _nextLevel = nextLevel;
  _isGift = isGift;
  _state = State::Closed;
  entity().SetActive(true);
  StartSequence(DoShow(isGift));
}

void RewardScreen::Hide() {
  DropPrizeModel();
  entity().SetActive(false);
  _state = State::Hidden;
}

bool RewardScreen::isShown() const { return _state != State::Hidden && entity().activeInHierarchy(); }

void RewardScreen::OpenReward(int mult) {
  if (_state != State::Closed) return;
  StartSequence(DoOpen(mult));
}

void RewardScreen::AskRewardedAd(void (RewardScreen::*handler)(AdResult)) {
  Game::adManager().ShowRewardedAd([self = vb::Ref<RewardScreen>(this), handler](AdResult result) {
    if (RewardScreen* screen = self.get()) (screen->*handler)(result);
  });
}

void RewardScreen::OnOpenMultTapped() { AskRewardedAd(&RewardScreen::HandleOpenMultShowResult); }

void RewardScreen::HandleOpenMultShowResult(AdResult result) {
  if (result != AdResult::Finished || _state != State::Closed) return;
  Game::adManager().LogAnalyticsRewardFromAd("Champ_x3", 1);
  StartSequence(DoOpen(3));
}

void RewardScreen::OnMultRewardTapped() { AskRewardedAd(&RewardScreen::HandleMultRewardShowResult); }

void RewardScreen::HandleMultRewardShowResult(AdResult result) {
  if (result != AdResult::Finished || _state != State::OpenedWithOffer) return;
  Game::adManager().LogAnalyticsRewardFromAd("Champ_x2", 1);
  StartSequence(DoMultCurrentRewards(2));
}

void RewardScreen::CollectAndHide() {
  if (SoundManager* sound = Game::sound()) sound->PlayClick();
  // The menu first: the ladder lives in it, and rebuilding it runs its animation.
  if (UI* ui = Game::ui()) ui->OpenMainMenu(false);
  if (Tournament* ladder = Ladder()) ladder->Setup();
  if (SoundManager* sound = Game::sound()) sound->PlayWinMusic();
}

void RewardScreen::CollectUseAndHide() {
  UI* ui = Game::ui();
  const int index = ui ? ui->IndexOfCar(_rewardCar.get()) : -1;
  if (index >= 0) {
    vb::Prefs::SetInt(UI::CURRENT_CAR_IDX, index);
    vb::Prefs::Save();
  }
  CollectAndHide();
  if (ui) ui->OpenSelectCar();
}

void RewardScreen::OnAdRequested() {
  if (SoundManager* sound = Game::sound()) sound->PlayClick();
}

void RewardScreen::ShowOffer(const vb::Ref<vb::Entity>& withAd, const vb::Ref<vb::Entity>& withoutAd, bool offer) {
  const bool adReady = offer && Game::adManager().isRewardedAdAvailable();
  if (adReady) vb::Analytics::AdOffer(true);
  EntityExtension::SetShown(withAd, adReady);
  EntityExtension::SetShown(withoutAd, !adReady);
}

vb::Sequence RewardScreen::DoShow(bool isGift) {
  if (vb::Label* title = _titleText.get()) {
    title->entity().SetActive(true);
    const Tournament* ladder = Ladder();
    const int league = ladder ? ladder->currentLevel() + 1 : 1;
    title->SetText(isGift ? LocalizationUtil::GetString("DAILY GIFT!")
                          : LocalizationUtil::GetStringWithParams("CHAMPION", {std::to_string(league)}));
  }
  if (vb::Entity* trophy = _trophy.get()) vb::TransitionAnimator::TransitionIn(*trophy);
  for (const vb::Ref<vb::Entity>* part :
       {&_coinObj, &_rewardTextObj, &_collectButtons, &_collectButtonsNoAd, &_openButons, &_openButonsNoAd})
    EntityExtension::SetShown(*part, false);
  if (_prizeRoot) _prizeRoot->entity().SetActive(false);
  for (const vb::Ref<vb::ParticleSystem>& fx : _fx)
    if (fx) fx->entity().SetActive(false);
  PlayOnce(_showSfx);
  co_await vb::WaitSeconds(0.5);
  ShowOffer(_openButons, _openButonsNoAd, true);
}

void RewardScreen::ApplyPrize(int mult) {
  _lastNumCarsAdded = mult * _numCars;
  _lastNumCoinsAdded = _numCoins * mult;
  Tournament* ladder = Ladder();
  if (ladder) {
    ladder->ApplyPrize(Prize{_rewardCar, _numCars, _numCoins, _nextLevel, _isGift}, mult);
    vb::Prefs::DeleteKey(UI::COUNTED_PRIZE); // the next prize alike is another one, counted again
    vb::Prefs::Save();
  } else if (Car* car = _rewardCar.get()) {
    car->SetNumOwned(MathUtil::AddToCount(car->numOwned(), _lastNumCarsAdded));
  }
}

vb::Sequence RewardScreen::CountUp(vb::Ref<vb::Label> label, int amount, int mult, float& chimePitch) {
  int total = 0;
  for (int step = 0; step < mult; ++step) {
    total += amount;
    ShowCount(label, total);
    Chime(_coinSfx, chimePitch);
    chimePitch += CHIME_STEP;
    co_await vb::WaitSeconds(0.25);
  }
}

void RewardScreen::ShowPrizeModel() {
  Car* car = _rewardCar.get();
  vb::Transform* root = _prizeRoot.get();
  if (!car || !root) return;
  vb::Entity& model = vb::Entity::CopyTree(car->entity(), root);
  model.SetActive(true);
  _rewardObj = model;
  if (Car* copy = model.GetComponent<Car>()) {
    copy->SetEnabled(false);
    copy->SetDefaultColor();
  }
  model.transform().SetLocalPosition(vb::Vec3::zero());
  model.transform().SetLocalRotation(vb::Quat::identity());
  model.transform().SetLocalScale(vb::Vec3::one());
  if (vb::RigidBody* body = model.GetComponent<vb::RigidBody>()) {
    // Kinematic as well as asleep, so nothing can wake the model into a fall.
    body->SetIsKinematic(true);
    body->Sleep();
  }
  ToviTools::SetAllChildLayers(model, UI_LAYER);
  root->entity().SetActive(true);
  for (const vb::Ref<vb::ParticleSystem>& fx : _fx) {
    if (!fx) continue;
    fx->entity().SetActive(true);
    fx->Stop();
    fx->Clear();
    fx->Play();
  }
}

vb::Sequence RewardScreen::DoOpen(int mult) {
  _state = State::Opening;
  PlayOnce(_openSfx);
  EntityExtension::SetShown(_openButons, false);
  EntityExtension::SetShown(_openButonsNoAd, false);
  if (vb::Entity* trophy = _trophy.get()) vb::TransitionAnimator::TransitionOut(*trophy);
  if (vb::Label* title = _titleText.get()) vb::TransitionAnimator::TransitionOut(title->entity());
  ApplyPrize(mult);
  co_await vb::WaitSeconds(1);

  float chimePitch = 1;
  if (_coinText) _coinText->SetText("");
  EntityExtension::SetShown(_coinObj, true);
  co_await vb::WaitSeconds(0.5);
  co_await CountUp(_coinText, _numCoins, mult, chimePitch);
  co_await vb::WaitSeconds(0.35);

  ShowPrizeModel();
  if (_rewardNameText && _rewardCar) _rewardNameText->SetText(_rewardCar->localizedName());
  if (_rewardAmtText) _rewardAmtText->SetText("");
  EntityExtension::SetShown(_rewardTextObj, true);
  co_await CountUp(_rewardAmtText, _numCars, mult, chimePitch);
  co_await vb::WaitSeconds(1);

  ShowOffer(_collectButtons, _collectButtonsNoAd, mult == 1);
  _state = _collectButtons && _collectButtons->activeSelf() ? State::OpenedWithOffer : State::Opened;
}

vb::Sequence RewardScreen::DoMultCurrentRewards(int) {
  _state = State::Doubling;
  EntityExtension::SetShown(_collectButtons, false);
  EntityExtension::SetShown(_collectButtonsNoAd, false);
  if (Tournament* ladder = Ladder()) ladder->GrantExtra(_rewardCar.get(), _lastNumCarsAdded, _lastNumCoinsAdded);
  co_await vb::WaitSeconds(0.5);
  ShowCount(_coinText, 2 * _lastNumCoinsAdded);
  Chime(_coinSfx, 1);
  co_await vb::WaitSeconds(0.35);
  ShowCount(_rewardAmtText, 2 * _lastNumCarsAdded);
  Chime(_coinSfx, 1.5f);
  co_await vb::WaitSeconds(0.35);
  EntityExtension::SetShown(_collectButtonsNoAd, true);
  _state = State::Opened;
}

} // namespace Tovi
