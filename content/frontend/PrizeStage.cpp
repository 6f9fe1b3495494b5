#include "content/frontend/PrizeStage.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

void PrizeStage::OnEnable() {
  if (_camera) _camera->SetActive(true);
}

void PrizeStage::OnDisable() {
  if (_camera) _camera->SetActive(false);
}

void PrizeStage::Update() {
  if (vb::Transform* table = _turntable.get())
    table->SetLocalRotation(vb::Quat::Euler(0, _degreesPerSecond * vb::Time::deltaTime(), 0) * table->localRotation());
}
