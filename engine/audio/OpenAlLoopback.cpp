#include "engine/audio/OpenAlOutput.h"

#include <AL/alext.h>

namespace vb {
namespace {

constexpr ALCint LOOPBACK_RATE = 44100;

} // namespace

// A loopback device mixes only when asked to and needs no backend, so it opens on a machine without a
// sound card; the game then runs its real OpenAL path and nothing is heard.
std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (!openLoopback) return nullptr;
  ALCdevice* device = openLoopback(nullptr);
  if (!device) return nullptr;
  const ALCint attributes[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, LOOPBACK_RATE, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(device, context, "OpenAL: loopback (no sound card)"));
}

} // namespace vb
