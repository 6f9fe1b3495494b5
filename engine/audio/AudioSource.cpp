#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

// Frame times are floats: a clip within this many seconds of its end has ended.
constexpr double END_TOLERANCE = 1e-5;

AudioOutput& Output() { return AudioOutput::Current(); }

} // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _clip(other._clip),
      _loop(other._loop),
      _volume(other._volume),
      _pitch(other._pitch),
      _mute(other._mute),
      _playOnAwake(other._playOnAwake) {}

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == _clip) return;
  StopMain();
  _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  ApplySettings();
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
  _pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
  ApplySettings();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  ApplySettings();
}

void AudioSource::Play() {
  if (!_clip || !CanPlay()) return;
  StopMain();
  _main = StartVoice(_clip, 1, _loop);
}

void AudioSource::Stop() { StopMain(); }

void AudioSource::Pause() {
  if (!_main || _paused) return;
  _paused = true;
  Output().SetPaused(_main->id, true);
}

void AudioSource::UnPause() {
  if (!_main || !_paused) return;
  _paused = false;
  Output().SetPaused(_main->id, false);
}

void AudioSource::SetTime(float seconds) {
  if (!_main) return;
  _main->time = std::clamp(static_cast<double>(seconds), 0.0, _main->clip->length());
  Output().Seek(_main->id, _main->time);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip || !CanPlay()) return;
  _oneShots.push_back(StartVoice(std::move(clip), std::clamp(volumeScale, 0.0f, 1.0f), false));
}

std::vector<AudioOutput::VoiceId> AudioSource::oneShotVoices() const {
  std::vector<AudioOutput::VoiceId> voices;
  for (const Voice& voice : _oneShots) voices.push_back(voice.id);
  return voices;
}

void AudioSource::OnEnable() {
  if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() { StopAll(); }

void AudioSource::Update() {
  if (AudioListener::pause()) return;
  const double seconds = static_cast<double>(Time::unscaledDeltaTime()) * _pitch;
  const uint64_t frame = Time::frameCount();
  if (_main && !_paused && Advance(*_main, seconds, frame, _loop)) StopMain();
  std::erase_if(_oneShots, [&](Voice& voice) {
    if (!Advance(voice, seconds, frame, false)) return false;
    Output().Stop(voice.id);
    return true;
  });
}

bool AudioSource::CanPlay() const {
  if (isActiveAndEnabled() && !isDestroying()) return true;
  Log::Warning("Audio", "Cannot play on the disabled audio source of '" + name() + "'");
  return false;
}

AudioSource::Voice AudioSource::StartVoice(AudioClipPtr clip, float volumeScale, bool loop) const {
  Voice voice{std::move(clip), 0, 0, volumeScale, Time::frameCount()};
  voice.id = Output().Start(voice.clip, SettingsOf(voice, loop), 0);
  return voice;
}

AudioOutput::VoiceSettings AudioSource::SettingsOf(const Voice& voice, bool loop) const {
  return {_mute ? 0.0f : _volume * voice.volumeScale, _pitch, loop};
}

void AudioSource::ApplySettings() {
  if (_main) Output().Change(_main->id, SettingsOf(*_main, _loop));
  for (const Voice& voice : _oneShots) Output().Change(voice.id, SettingsOf(voice, false));
}

void AudioSource::StopMain() {
  if (_main) Output().Stop(_main->id);
  _main.reset();
  _paused = false;
}

void AudioSource::StopAll() {
  StopMain();
  for (const Voice& voice : _oneShots) Output().Stop(voice.id);
  _oneShots.clear();
}

// Moves a voice's clock on; true once a voice that does not wrap has reached its end.
bool AudioSource::Advance(Voice& voice, double seconds, uint64_t frame, bool loop) {
  if (voice.startFrame == frame) return false;
  voice.time += seconds;
  const double length = voice.clip->length();
  if (!loop) return voice.time >= length - END_TOLERANCE;
  if (length <= 0) return true;
  voice.time = std::fmod(voice.time, length);
  return false;
}

} // namespace vb
