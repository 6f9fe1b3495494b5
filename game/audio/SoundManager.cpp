#include "game/audio/SoundManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"

#include <algorithm>
#include <cmath>

namespace {

void Store(std::string_view key, bool on) {
  vb::Prefs::SetInt(key, on ? 1 : 0);
  vb::Prefs::Save();
}

// Volumes are stored as whole percents.
constexpr int FULL_VOLUME = 100;

float StoredVolume(std::string_view key) {
  return static_cast<float>(std::clamp(vb::Prefs::GetInt(key, FULL_VOLUME), 0, FULL_VOLUME)) / FULL_VOLUME;
}

void StoreVolume(std::string_view key, float volume) {
  vb::Prefs::SetInt(key, static_cast<int>(std::lround(volume * FULL_VOLUME)));
  vb::Prefs::Save();
}

} // namespace

void SoundManager::Awake() {
  _sfxVolume = StoredVolume(SFX_VOLUME);
  _musicVolume = StoredVolume(MUSIC_VOLUME);
  SetSfxOn(vb::Prefs::GetInt(SFX, 1) > 0);
  SetMusicOn(vb::Prefs::GetInt(MUSIC, 1) > 0);
  while (_sfxSources.size() < static_cast<size_t>(std::max(0, _numAudioPlayers))) _sfxSources.emplace_back(AddPlayer());
}

void SoundManager::PlayFeMusic() { PlayMusicFrom(_feMusic, false); }

void SoundManager::PlayWinMusic() { PlayMusicFrom(_winMusic, false); }

void SoundManager::PlayLossMusic() { PlayMusicFrom(_lossMusic, false); }

void SoundManager::PlayGameplayMusic() { PlayMusicFrom(_gameplayMusic, true); }

void SoundManager::StopMusic() {
  if (_musicSource) _musicSource->Stop();
}

// A track of the list already set stays as it is, playing or stopped.
void SoundManager::PlayMusicFrom(const ClipList& list, bool stopFirst) {
  vb::AudioSource* music = _musicSource.get();
  if (!music) {
    vb::Log::Warning("SoundManager", "No music player is set");
    return;
  }
  if (std::find(list.begin(), list.end(), music->clip()) != list.end()) return;
  if (stopFirst) music->Stop();
  music->SetClip(PickRandomClip(list));
  music->SetLoop(true);
  music->Play();
}

vb::RandomStream& SoundManager::random() {
  static vb::RandomStream stream;
  return stream;
}

vb::AudioClipPtr SoundManager::PickRandomClip(const ClipList& clips) {
  if (clips.empty()) return nullptr;
  return clips[static_cast<size_t>(random().Range(0, static_cast<int>(clips.size())))];
}

void SoundManager::PlayOneShot(const vb::AudioClipPtr& clip, float volume, vb::AudioSource* source) {
  if (!_sfxOn) return;
  if (!_oneShotPlayer) _oneShotPlayer = &AddPlayer();
  vb::AudioSource* player = source ? source : _oneShotPlayer.get();
  if (clip) player->PlayOneShot(clip, volume * _sfxVolume);
}

void SoundManager::PlayRandomOneShot(const ClipList& clips, float volume, vb::AudioSource* source) {
  PlayOneShot(PickRandomClip(clips), volume, source);
}

void SoundManager::PlaySfxClip(const vb::AudioClipPtr& clip, float volume, float pitch, vb::AudioSource* source) {
  if (!_sfxOn || !clip) return;
  vb::AudioSource* player = source ? source : NextPoolPlayer();
  if (!player) return;
  player->Stop();
  player->SetClip(clip);
  player->SetTime(0);
  player->SetVolume(volume * _sfxVolume);
  player->SetPitch(pitch);
  player->Play();
}

void SoundManager::PlayRandomSfxClip(const ClipList& clips, float volume, float pitch, vb::AudioSource* source) {
  PlaySfxClip(PickRandomClip(clips), volume, pitch, source);
}

void SoundManager::KeepLooping(vb::AudioSource& source, const vb::AudioClipPtr& clip, float volume, float pitch) {
  if (!_sfxOn || !clip) {
    source.Stop();
    return;
  }
  source.SetVolume(volume * _sfxVolume);
  source.SetPitch(pitch);
  if (source.isPlaying() && source.clip() == clip) return;
  source.SetClip(clip);
  source.SetLoop(true);
  source.Play();
}

void SoundManager::PlayClick() { PlayRandomOneShot(_clicks, 1); }

void SoundManager::PlayWhoosh() { PlayRandomOneShot(_whooshes, 1); }

void SoundManager::SetSfxOn(bool on) {
  _sfxOn = on;
  Store(SFX, on);
  ShowIcons(_sfxOnIconObj, _sfxOffIconObj, on);
}

void SoundManager::SetMusicOn(bool on) {
  _musicOn = on;
  Store(MUSIC, on);
  ShowIcons(_musicOnIconObj, _musicOffIconObj, on);
  ApplyMusicVolume();
}

void SoundManager::SetSfxVolume(float volume) {
  _sfxVolume = std::clamp(volume, 0.0f, 1.0f);
  StoreVolume(SFX_VOLUME, _sfxVolume);
}

void SoundManager::SetMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.0f, 1.0f);
  StoreVolume(MUSIC_VOLUME, _musicVolume);
  ApplyMusicVolume();
}

void SoundManager::DuckMusic(bool ducked) {
  _musicDucked = ducked;
  ApplyMusicVolume();
}

void SoundManager::ApplyMusicVolume() {
  if (_musicSource) _musicSource->SetVolume(_musicOn ? _musicVolume * (_musicDucked ? DUCKED : 1.0f) : 0.0f);
}

// Pool players replay nothing by themselves when the entity comes back on.
vb::AudioSource& SoundManager::AddPlayer() {
  auto& player = entity().AddComponent<vb::AudioSource>();
  player.SetPlayOnAwake(false);
  return player;
}

// The head of the pool goes to the tail; players destroyed meanwhile leave the pool.
vb::AudioSource* SoundManager::NextPoolPlayer() {
  while (!_sfxSources.empty()) {
    vb::Ref<vb::AudioSource> head = _sfxSources.front();
    _sfxSources.pop_front();
    if (!head) continue;
    _sfxSources.push_back(head);
    return head.get();
  }
  return nullptr;
}

void SoundManager::ShowIcons(const vb::Ref<vb::Entity>& onIcon, const vb::Ref<vb::Entity>& offIcon, bool on) {
  if (onIcon) onIcon->SetActive(on);
  if (offIcon) offIcon->SetActive(!on);
}
