#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Tovi {

/// The boot scene's loader: keeps the boot scene up until the texts are ready and a minimum time has
/// passed, then loads the game scene. Every restart passes through it again.
class Preloader : public vb::Component {
public:
  std::string _nextSceneName = "Game"; ///< scene loaded after boot
  float _minSecsInScene = 1;           ///< shortest stay, game seconds from the scene's load

protected:
  void Start() override;

private:
  vb::Sequence LoadNextScene();
};

} // namespace Tovi
