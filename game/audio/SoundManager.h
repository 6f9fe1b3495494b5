#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

#include <deque>
#include <string_view>
#include <vector>

namespace vb {
class Entity;
}

/// Plays the music and most effects: one looping music player whose track is picked at random from the
/// list that fits the moment; overlapping one-shots on one shared player; restartable clips on a pool
/// of players used in rotation. Effects and music each have an on/off switch and a volume, stored at once;
/// a switch that is off mutes whatever its volume. The music can be ducked (a paused match) without
/// changing either.
/// Reached through `Game::sound()`; main thread only.
class SoundManager : public vb::Component {
public:
  /// A list of clips to pick from.
  using ClipList = std::vector<vb::AudioClipPtr>;

  /// Preference key of the effects switch (greater than 0: on).
  static constexpr std::string_view SFX = "SFX";
  /// Preference key of the music switch (greater than 0: on).
  static constexpr std::string_view MUSIC = "MUSIC";
  /// Preference key of the effects volume (0..100).
  static constexpr std::string_view SFX_VOLUME = "SFX_VOLUME";
  /// Preference key of the music volume (0..100).
  static constexpr std::string_view MUSIC_VOLUME = "MUSIC_VOLUME";
  /// Share of its volume the music keeps while ducked.
  static constexpr float DUCKED = 0.3f;

  vb::Ref<vb::AudioSource> _musicSource; ///< the music player (content)
  ClipList _feMusic;                     ///< main-menu tracks
  ClipList _winMusic;                    ///< tracks after a won game or championship
  ClipList _lossMusic;                   ///< tracks after a lost game
  ClipList _gameplayMusic;               ///< in-match tracks
  ClipList _sfxCrash;                    ///< car crash sounds
  ClipList _sfxTireScreech;              ///< tyre screech sounds
  vb::AudioClipPtr _sfxBurst;            ///< the roar under a bursting car, looped (may be absent)
  ClipList _clicks;                      ///< button click sounds
  ClipList _whooshes;                    ///< screen whoosh sounds
  int _numAudioPlayers = 6;              ///< size of the effect player pool
  vb::Ref<vb::Entity> _sfxOffIconObj;    ///< shown while effects are off (may be absent)
  vb::Ref<vb::Entity> _sfxOnIconObj;     ///< shown while effects are on (may be absent)
  vb::Ref<vb::Entity> _musicOffIconObj;  ///< shown while music is off (may be absent)
  vb::Ref<vb::Entity> _musicOnIconObj;   ///< shown while music is on (may be absent)

  /// Front-end music, unless a front-end track is already set on the music player.
  void PlayFeMusic();
  /// Win music, unless a win track is already set.
  void PlayWinMusic();
  /// Loss music, unless a loss track is already set.
  void PlayLossMusic();
  /// Gameplay music, unless a gameplay track is already set (the player is stopped before the new track).
  void PlayGameplayMusic();
  /// Stops the music player.
  void StopMusic();

  /// The generator of every sound pick, volume and pitch: the presentation's own, so a sound played or
  /// added never moves the game's sequence.
  static vb::RandomStream& random();
  /// An element of `clips` chosen uniformly at random by index; null for an empty list.
  static vb::AudioClipPtr PickRandomClip(const ClipList& clips);
  /// While effects are on: plays `clip` over whatever plays on `source`, else on the shared one-shot player.
  void PlayOneShot(const vb::AudioClipPtr& clip, float volume = 1, vb::AudioSource* source = nullptr);
  /// PlayOneShot of a random clip of the list.
  void PlayRandomOneShot(const ClipList& clips, float volume = 1, vb::AudioSource* source = nullptr);
  /// While effects are on: restarts `source` (else the next pool player) with `clip` at `volume` and `pitch`.
  void PlaySfxClip(const vb::AudioClipPtr& clip, float volume = 1, float pitch = 1, vb::AudioSource* source = nullptr);
  /// PlaySfxClip of a random clip of the list.
  void PlayRandomSfxClip(const ClipList& clips, float volume = 1, float pitch = 1, vb::AudioSource* source = nullptr);
  /// While effects are on: keeps `clip` looping on `source` at `volume` (times the effects volume) and `pitch`,
  /// starting it when it is not already playing; with effects off, or no clip, stops the source.
  void KeepLooping(vb::AudioSource& source, const vb::AudioClipPtr& clip, float volume, float pitch);
  /// A random click as a one-shot at full volume.
  void PlayClick();
  /// A random whoosh as a one-shot at full volume.
  void PlayWhoosh();

  /// True while effects play.
  bool sfxOn() const { return _sfxOn; }
  /// Switches effects, stores the switch at once and shows the matching icon. Effects already playing finish.
  void SetSfxOn(bool on);
  /// True while music is heard.
  bool musicOn() const { return _musicOn; }
  /// Switches music, stores the switch at once and shows the matching icon; off mutes the track, which runs on.
  void SetMusicOn(bool on);
  /// The effects volume, 0..1.
  float sfxVolume() const { return _sfxVolume; }
  /// Sets and stores the effects volume (clamped to 0..1); effects started from now on play at it.
  void SetSfxVolume(float volume);
  /// The music volume, 0..1.
  float musicVolume() const { return _musicVolume; }
  /// Sets and stores the music volume (clamped to 0..1); the track playing follows at once.
  void SetMusicVolume(float volume);
  /// Lowers the music to DUCKED of its volume, or brings it back; nothing is stored.
  void DuckMusic(bool ducked);
  /// True while the music is ducked.
  bool isMusicDucked() const { return _musicDucked; }
  /// Flips the effects switch (bound to the settings button).
  void ToggleSfxOn() { SetSfxOn(!_sfxOn); }
  /// Flips the music switch (bound to the settings button).
  void ToggleMusicOn() { SetMusicOn(!_musicOn); }

protected:
  void Awake() override;

private:
  void PlayMusicFrom(const ClipList& list, bool stopFirst);
  vb::AudioSource& AddPlayer();
  vb::AudioSource* NextPoolPlayer();
  void ApplyMusicVolume();
  static void ShowIcons(const vb::Ref<vb::Entity>& onIcon, const vb::Ref<vb::Entity>& offIcon, bool on);

  bool _sfxOn = true;
  bool _musicOn = true;
  float _sfxVolume = 1;
  float _musicVolume = 1;
  bool _musicDucked = false;
  vb::Ref<vb::AudioSource> _oneShotPlayer;          ///< created on first use
  std::deque<vb::Ref<vb::AudioSource>> _sfxSources; ///< the effect pool, used in rotation
};
