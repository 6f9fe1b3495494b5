/*
 * Runs frames, on a fixed schedule when paced; late frames are caught up without sleeping.
 */
#include "app/FrameLoop.h"

#include <thread>

namespace vb {

void FrameLoop::Run(Frame frame, Finished finished, std::optional<std::chrono::steady_clock::duration> pace) {
  auto next = std::chrono::steady_clock::now();
  while (frame())
    if (pace) std::this_thread::sleep_until(next += *pace);
  finished();
}

} // namespace vb
