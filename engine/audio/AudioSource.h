#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

#include <optional>
#include <vector>

namespace vb {

/// Plays a clip (its main clip) and any number of overlapping one-shots. Each voice keeps its own clock,
/// advanced by the unscaled frame time times the pitch from the frame after it starts, so a clip ends
/// after its length whether or not a device plays it. Disabling the source ends every voice.
class AudioSource : public Component {
public:
  /// Lowest playback rate (1 is normal speed).
  static constexpr float MIN_PITCH = 0.05f;
  /// Highest playback rate.
  static constexpr float MAX_PITCH = 3.0f;

  /// A source with no clip, at volume 1 and pitch 1, that plays on awake.
  AudioSource() = default;
  /// A copy takes the settings and none of the playing voices.
  AudioSource(const AudioSource& other);

  /// The main clip.
  const AudioClipPtr& clip() const { return _clip; }
  /// Sets the main clip; a playing main clip stops when the clip changes.
  void SetClip(AudioClipPtr clip);
  /// True when the main clip wraps around at its end.
  bool loop() const { return _loop; }
  /// Sets the wrapping of the main clip; switched off while it plays, the lap in progress is its last.
  void SetLoop(bool loop);
  /// Gain from 0 to 1, for the main clip and (times their own scale) the one-shots.
  float volume() const { return _volume; }
  /// Sets the gain, clamped to [0, 1].
  void SetVolume(float volume);
  /// Playback rate of every voice; a higher pitch also shortens them.
  float pitch() const { return _pitch; }
  /// Sets the rate, clamped to [MIN_PITCH, MAX_PITCH].
  void SetPitch(float pitch);
  /// True while the source is silenced (its voices still run).
  bool mute() const { return _mute; }
  /// Silences or unsilences every voice of the source.
  void SetMute(bool mute);
  /// True when the main clip starts by itself each time the source is enabled.
  bool playOnAwake() const { return _playOnAwake; }
  /// Sets whether enabling the source plays its main clip.
  void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

  /// Plays the main clip from its start (restarting it when it plays); nothing without a clip.
  void Play();
  /// Ends the main clip and rewinds it; one-shots play on.
  void Stop();
  /// Holds the main clip where it is.
  void Pause();
  /// Resumes a held main clip.
  void UnPause();
  /// True while the main clip plays (not stopped, not held, not over).
  bool isPlaying() const { return _main.has_value() && !_paused; }
  /// Position of the main clip in seconds of the clip; 0 when stopped.
  float time() const { return _main ? static_cast<float>(_main->time) : 0.0f; }
  /// Moves a playing or held main clip to a position (clamped to the clip); 0 rewinds it.
  void SetTime(float seconds);

  /// Plays a clip once over whatever plays, at volume() times `volumeScale`; nothing for a null clip.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
  /// One-shots still playing.
  size_t oneShotCount() const { return _oneShots.size(); }
  /// The output voice of the main clip (0 when it does not play), for diagnostics and tests.
  AudioOutput::VoiceId mainVoice() const { return _main ? _main->id : 0; }
  /// The output voices of the one-shots still playing, oldest first.
  std::vector<AudioOutput::VoiceId> oneShotVoices() const;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

private:
  struct Voice {
    AudioClipPtr clip;
    AudioOutput::VoiceId id = 0;
    double time = 0; ///< seconds into the clip
    float volumeScale = 1;
    uint64_t startFrame = 0; ///< the clock runs from the next frame on
  };

  bool CanPlay() const;
  Voice StartVoice(AudioClipPtr clip, float volumeScale, bool loop) const;
  AudioOutput::VoiceSettings SettingsOf(const Voice& voice, bool loop) const;
  void ApplySettings();
  void StopMain();
  void StopAll();
  static bool Advance(Voice& voice, double seconds, uint64_t frame, bool loop);

  AudioClipPtr _clip;
  bool _loop = false;
  float _volume = 1;
  float _pitch = 1;
  bool _mute = false;
  bool _playOnAwake = true;
  std::optional<Voice> _main;
  bool _paused = false;
  std::vector<Voice> _oneShots;
};

} // namespace vb
