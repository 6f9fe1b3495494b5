#pragma once

#include "engine/services/AdScreen.h"

#include <functional>

namespace vb {

/// Puts the ad network's adverts on the screen and reads the player's answer to them (the interface layer
/// implements it). The network calls it on the main thread in the input phase of every frame.
class AdPresenter {
public:
  virtual ~AdPresenter() = default;
  /// Shows what is on screen now; while a full-screen advert shows, the presenter takes all input.
  virtual void Present(const AdScreen& screen) = 0;

  /// Set by the network: asks to close the full-screen advert (honoured only while closing is allowed).
  std::function<void()> requestClose;
};

} // namespace vb
