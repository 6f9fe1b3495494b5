#pragma once

#include "engine/audio/AudioOutput.h"

#include <unordered_map>

namespace vb {

/// An output without a device: it keeps every voice's settings so the game runs (and tests read back)
/// exactly as with sound, and makes no sound; clips loaded while it is installed hold no samples.
class SilentOutput final : public AudioOutput {
public:
  /// The commands and reports of AudioOutput, kept as bookkeeping only (a seek changes nothing there).
  VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings, double offsetSeconds) override;
  void Stop(VoiceId voice) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Seek(VoiceId voice, double seconds) override {}
  void SetListener(float gain, bool paused) override;
  VoiceReport Report(VoiceId voice) const override;
  size_t heardVoices() const override { return _voices.size(); }
  float listenerGain() const override { return _listenerGain; }
  bool audible() const override { return false; }
  std::string description() const override { return "silent"; }
  /// Voices here only need their clip's length.
  bool needsSamples() const override { return false; }

private:
  std::unordered_map<VoiceId, VoiceReport> _voices;
  float _listenerGain = 1;
  bool _paused = false;
};

} // namespace vb
