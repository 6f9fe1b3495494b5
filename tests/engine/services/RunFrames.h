#pragma once

#include "engine/core/World.h"

#include <chrono>
#include <functional>
#include <thread>

namespace vb::test {

/// Runs frames (pausing a little between them, so the web worker gets real time) until `done` holds or
/// `maxFrames` frames have run; returns whether `done` held.
inline bool RunFramesUntil(World& world, const std::function<bool()>& done, int maxFrames = 1500) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    world.RunFrame(0.02);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

} // namespace vb::test
