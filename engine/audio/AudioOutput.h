#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>

namespace vb {

/// The device behind the audio sources: it makes voices heard (or, in the silent flavour, only keeps
/// their settings). Sources keep their own playback clock; the output follows their commands.
/// A voice id is unique in the process, so a command for a voice this output does not hold is ignored.
class AudioOutput {
public:
  /// Names one playing instance of a clip; 0 names none.
  using VoiceId = uint64_t;

  /// How a voice sounds: its gain before the listener's, its playback rate and whether it wraps around.
  struct VoiceSettings {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
  };

  /// What the output reports about a voice (tests and diagnostics read it back from the device).
  struct VoiceReport {
    bool heard = false; ///< the output holds the voice (false once stopped, or when its device channel was taken)
    bool paused = false;
    VoiceSettings settings;
  };

  virtual ~AudioOutput() = default;

  /// Starts a clip `offsetSeconds` into it and returns the new voice.
  virtual VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings, double offsetSeconds) = 0;
  /// Ends a voice for good.
  virtual void Stop(VoiceId voice) = 0;
  /// Applies new settings to a voice.
  virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
  /// Holds or resumes one voice.
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  /// Moves a voice to a position in its clip.
  virtual void Seek(VoiceId voice, double seconds) = 0;
  /// The listener's master gain and global pause.
  virtual void SetListener(float gain, bool paused) = 0;
  /// Once per frame: releases device resources nothing uses any more.
  virtual void Collect() {}

  /// What the output knows of a voice.
  virtual VoiceReport Report(VoiceId voice) const = 0;
  /// Voices currently held.
  virtual size_t heardVoices() const = 0;
  /// The master gain as the device applies it.
  virtual float listenerGain() const = 0;
  /// True when sound reaches a device.
  virtual bool audible() const = 0;
  /// A short description for the log ("silent", "OpenAL: <device>").
  virtual std::string description() const = 0;
  /// False for an output that never plays samples: clips made while it is installed keep their length only.
  virtual bool needsSamples() const { return true; }

  /// True unless the installed output needs no samples (with none installed, tools and tests get them).
  static bool samplesWanted();

  /// The output sources talk to: the installed one, else a process-wide silent one.
  static AudioOutput& Current();
  /// Installs an output (null uninstalls) and returns the previous one. It must outlive its installation.
  static AudioOutput* Install(AudioOutput* output);

protected:
  /// A fresh voice id, never handed out before in this process.
  static VoiceId NewVoiceId();
};

} // namespace vb
