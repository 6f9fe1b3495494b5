#include "app/FrameLoop.h"

#include <emscripten/emscripten.h>

#include <memory>

namespace vb {
namespace {

struct Callbacks {
  FrameLoop::Frame frame;
  FrameLoop::Finished finished;
};

void RunBrowserFrame(void* callbacks) {
  auto* own = static_cast<Callbacks*>(callbacks);
  if (own->frame()) return;
  emscripten_cancel_main_loop();
  own->finished();
  delete own;
}

} // namespace

void FrameLoop::Run(Frame frame, Finished finished, std::optional<std::chrono::steady_clock::duration>) {
  // Frames follow the display's refresh; the call returns and the frames run once the caller is done.
  emscripten_set_main_loop_arg(RunBrowserFrame, new Callbacks{std::move(frame), std::move(finished)}, 0, false);
}

} // namespace vb
