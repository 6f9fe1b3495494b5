#include "engine/audio/AudioListener.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace vb {
namespace {

bool g_paused = false;
float g_volume = 1;
int g_enabled = 0;

} // namespace

void AudioListener::SetPause(bool paused) { g_paused = paused; }
bool AudioListener::pause() { return g_paused; }
void AudioListener::SetVolume(float volume) { g_volume = std::clamp(volume, 0.0f, 1.0f); }
float AudioListener::volume() { return g_volume; }
float AudioListener::outputGain() { return g_enabled > 0 ? g_volume : 0.0f; }
int AudioListener::enabledCount() { return g_enabled; }

void AudioListener::OnEnable() {
  if (_counted) return;
  _counted = true;
  if (++g_enabled > 1) Log::Warning("Audio", "More than one audio listener is enabled ('" + name() + "')");
}

void AudioListener::OnDisable() { Uncount(); }

void AudioListener::OnDestroy() { Uncount(); }

void AudioListener::Uncount() {
  if (!_counted) return;
  _counted = false;
  --g_enabled;
}

} // namespace vb
