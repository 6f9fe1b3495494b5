#pragma once

#include "engine/audio/AudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vb {

/// Sound through OpenAL Soft. Voices share a bounded pool of device sources: when all are busy, a new
/// voice takes the source of the oldest one-shot (then of the oldest voice), which goes unheard.
/// Clips are uploaded once into device buffers, which are freed when the clip is gone.
class OpenAlOutput final : public AudioOutput {
public:
  /// Most device sources the pool holds.
  static constexpr size_t MAX_SOURCES = 64;

  /// Opens the default device, else (no sound card) a loopback device that needs none; null when neither opens.
  static std::unique_ptr<OpenAlOutput> Open();
  ~OpenAlOutput() override;
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  /// The commands and reports of AudioOutput, carried out on the device and read back from it.
  VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings, double offsetSeconds) override;
  void Stop(VoiceId voice) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Seek(VoiceId voice, double seconds) override;
  void SetListener(float gain, bool paused) override;
  void Collect() override;
  VoiceReport Report(VoiceId voice) const override;
  size_t heardVoices() const override { return _voices.size(); }
  float listenerGain() const override;
  bool audible() const override { return true; }
  std::string description() const override { return _description; }

private:
  struct Voice {
    AudioClipPtr clip;
    ALuint source = 0;
    VoiceSettings settings;
    bool paused = false;
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint id = 0;
  };

  OpenAlOutput(ALCdevice* device, ALCcontext* context, std::string description);
  static std::unique_ptr<OpenAlOutput> OpenDefault();
  static std::unique_ptr<OpenAlOutput> OpenLoopback();
  void MakeCurrent() const;
  ALuint BufferFor(const AudioClipPtr& clip);
  ALuint TakeSource();
  void Release(ALuint source);
  void ApplyPlayState(const Voice& voice) const;
  Voice* Find(VoiceId voice);

  ALCdevice* _device;
  ALCcontext* _context;
  std::string _description;
  std::map<VoiceId, Voice> _voices; ///< ids grow, so the first entry is the oldest voice
  std::vector<ALuint> _freeSources;
  size_t _createdSources = 0;
  std::unordered_map<const AudioClip*, Buffer> _buffers;
  bool _paused = false;
};

} // namespace vb
