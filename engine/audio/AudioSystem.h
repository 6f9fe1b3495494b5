#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/core/EngineSystem.h"

#include <memory>

namespace vb {

/// How the audio system is asked to come up.
enum class AudioMode {
  Device, ///< OpenAL: the default device, else a loopback device; silent when neither opens
  Silent, ///< no device at all (headless runs)
};

/// The audio layer in the frame loop: owns the output the sources talk to (installed while the system
/// lives) and, after each frame's updates, hands it the listener's gain and pause.
class AudioSystem : public EngineSystem {
public:
  /// Brings audio up as `mode` asks and logs which output it got.
  static std::unique_ptr<AudioSystem> Create(AudioMode mode);

  /// Installs `output` for the sources; the previous output comes back when this system goes.
  explicit AudioSystem(std::unique_ptr<AudioOutput> output);
  /// Puts the previous output back.
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The output in use.
  AudioOutput& output() const { return *_output; }

  /// Applies the listener state and frees device buffers of clips that are gone.
  void AfterFrame() override;

private:
  std::unique_ptr<AudioOutput> _output;
  AudioOutput* _previous;
};

} // namespace vb
