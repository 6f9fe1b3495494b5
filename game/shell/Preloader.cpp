#include "game/shell/Preloader.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/text/LocalizationUtil.h"

namespace Tovi {

void Preloader::Start() { StartSequence(LoadNextScene()); }

vb::Sequence Preloader::LoadNextScene() {
  while (!LocalizationUtil::isReady()) co_await vb::NextFrame();
  while (vb::Time::timeSinceLevelLoad() < _minSecsInScene) co_await vb::NextFrame();
  const auto load = vb::World::Current().scenes().LoadSceneAsync(_nextSceneName);
  while (!load->isDone) co_await vb::NextFrame();
}

} // namespace Tovi
