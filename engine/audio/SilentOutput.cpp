#include "engine/audio/SilentOutput.h"

namespace vb {

AudioOutput::VoiceId SilentOutput::Start(const AudioClipPtr& clip, const VoiceSettings& settings, double offsetSeconds) {
  const VoiceId voice = NewVoiceId();
  _voices[voice] = VoiceReport{true, false, settings};
  return voice;
}

void SilentOutput::Stop(VoiceId voice) { _voices.erase(voice); }

void SilentOutput::Change(VoiceId voice, const VoiceSettings& settings) {
  if (auto found = _voices.find(voice); found != _voices.end()) found->second.settings = settings;
}

void SilentOutput::SetPaused(VoiceId voice, bool paused) {
  if (auto found = _voices.find(voice); found != _voices.end()) found->second.paused = paused;
}

void SilentOutput::SetListener(float gain, bool paused) {
  _listenerGain = gain;
  _paused = paused;
}

AudioOutput::VoiceReport SilentOutput::Report(VoiceId voice) const {
  auto found = _voices.find(voice);
  if (found == _voices.end()) return {};
  VoiceReport report = found->second;
  report.paused = report.paused || _paused;
  return report;
}

} // namespace vb
