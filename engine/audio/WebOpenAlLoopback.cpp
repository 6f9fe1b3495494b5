#include "engine/audio/OpenAlOutput.h"

namespace vb {

// The browser's OpenAL has no loopback device; without a sound device the game stays silent.
std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback() { return nullptr; }

} // namespace vb
