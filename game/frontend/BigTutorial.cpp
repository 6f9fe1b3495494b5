#include "game/frontend/BigTutorial.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/cars/Car.h"
#include "game/shell/MathUtil.h"

namespace Tovi {
namespace {

void ShowPress(vb::Image* button, vb::Entity* finger, bool pressed, const vb::Color& pressedColor) {
  if (button) button->SetColor(pressed ? pressedColor : vb::Color::white());
  if (finger) finger->SetActive(pressed);
}

} // namespace

void BigTutorial::Show(Car& car) {
  _car = &car;
  _shownHeading = car.transform().eulerAngles().y;
  entity().SetActive(true);
  StopAllSequences(); // shown twice, it still runs one demonstration
  StartSequence(DoTutorial());
}

void BigTutorial::Hide() {
  vb::Time::SetTimeScale(1);
  if (Car* car = _car.get()) {
    car->transform().SetRotation(vb::Quat::identity());
    PlayBurst(false);
  }
  entity().SetActive(false);
}

bool BigTutorial::CloseIfDone() {
  const vb::Entity* done = _doneBtn.get();
  if (!done || !done->activeInHierarchy()) return false;
  Hide();
  return true;
}

void BigTutorial::ShowLeftPress(bool pressed) { ShowPress(_leftBtn.get(), _leftFinger.get(), pressed, _pressedColor); }

void BigTutorial::ShowRightPress(bool pressed) { ShowPress(_rightBtn.get(), _rightFinger.get(), pressed, _pressedColor); }

vb::Sequence BigTutorial::DoTutorial() {
  if (vb::Entity* done = _doneBtn.get()) done->SetActive(false);
  ShowLeftPress(false);
  ShowRightPress(false);
  while (enabled()) {
    co_await vb::WaitRealSeconds(0.25);
    ShowRightPress(true);
    co_await TurnCar(1, _carRotatleAngle);
    ShowRightPress(false);
    co_await vb::WaitRealSeconds(0.25);
    ShowLeftPress(true);
    co_await TurnCar(-1, -_carRotatleAngle);
    ShowLeftPress(false);
    co_await vb::WaitRealSeconds(0.25);
    ShowLeftPress(true);
    ShowRightPress(true);
    PlayBurst(true);
    co_await vb::WaitSeconds(1.3);
    ShowLeftPress(false);
    ShowRightPress(false);
    PlayBurst(false);
    if (vb::Entity* done = _doneBtn.get()) done->SetActive(true);
    co_await vb::WaitRealSeconds(0.4);
  }
}

vb::Sequence BigTutorial::TurnCar(float direction, float limit) {
  // Measured from the heading the car was shown at, so every turn ends whatever that heading (a raw
  // comparison never ends one past 135 degrees, and the done button never shows).
  while (Car* car = _car.get()) {
    const float relative = MathUtil::NormalizeAngle180(car->transform().eulerAngles().y - _shownHeading);
    if (direction > 0 ? relative >= limit : relative <= limit) break;
    car->transform().Rotate(vb::Vec3::up(), direction * _carRotateRate * vb::Time::unscaledDeltaTime(), vb::Space::World);
    co_await vb::NextFrame();
  }
}

void BigTutorial::PlayBurst(bool play) {
  Car* car = _car.get();
  if (!car) return;
  for (const vb::Ref<vb::ParticleSystem>& fx : car->_burstFx)
    if (vb::ParticleSystem* particles = fx.get()) {
      particles->Stop();
      if (!play) continue;
      particles->Clear();
      particles->Play();
    }
}

} // namespace Tovi
