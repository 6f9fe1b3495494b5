#include "engine/audio/OpenAlOutput.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace vb {
namespace {

constexpr std::string_view TAG = "Audio";

void ApplySettings(ALuint source, const AudioOutput::VoiceSettings& settings) {
  alSourcef(source, AL_GAIN, settings.gain);
  alSourcef(source, AL_PITCH, settings.pitch);
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

// Where the last sample frame starts: the furthest a device source can be placed.
double LastFrameTime(const AudioClip& clip) {
  return clip.frameCount() > 0 ? static_cast<double>(clip.frameCount() - 1) / clip.frequency() : 0.0;
}

ALint SourceState(ALuint source) {
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

} // namespace

OpenAlOutput::OpenAlOutput(ALCdevice* device, ALCcontext* context, std::string description)
    : _device(device),
      _context(context),
      _description(std::move(description)) {}

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open() {
  if (auto output = OpenDefault()) return output;
  Log::Info(TAG, "No default sound device opened; trying an OpenAL loopback device");
  return OpenLoopback();
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDefault() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(device, context, std::string("OpenAL: ") + (name ? name : "default")));
}

OpenAlOutput::~OpenAlOutput() {
  MakeCurrent();
  for (auto& [id, voice] : _voices) Release(voice.source);
  _voices.clear();
  if (!_freeSources.empty()) alDeleteSources(static_cast<ALsizei>(_freeSources.size()), _freeSources.data());
  for (auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(_context);
  alcCloseDevice(_device);
}

void OpenAlOutput::MakeCurrent() const {
  if (alcGetCurrentContext() != _context) alcMakeContextCurrent(_context);
}

AudioOutput::VoiceId OpenAlOutput::Start(const AudioClipPtr& clip, const VoiceSettings& settings, double offsetSeconds) {
  MakeCurrent();
  const VoiceId id = NewVoiceId();
  const ALuint buffer = BufferFor(clip);
  const ALuint source = buffer ? TakeSource() : 0;
  if (!source) return id; // no channel: the voice runs on in its source's bookkeeping, unheard
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  ApplySettings(source, settings);
  alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::min(offsetSeconds, LastFrameTime(*clip))));
  Voice& voice = _voices[id] = Voice{clip, source, settings, false};
  ApplyPlayState(voice);
  return id;
}

void OpenAlOutput::Stop(VoiceId id) {
  auto found = _voices.find(id);
  if (found == _voices.end()) return;
  MakeCurrent();
  Release(found->second.source);
  _voices.erase(found);
}

void OpenAlOutput::Change(VoiceId id, const VoiceSettings& settings) {
  if (Voice* voice = Find(id)) {
    voice->settings = settings;
    ApplySettings(voice->source, settings);
  }
}

void OpenAlOutput::SetPaused(VoiceId id, bool paused) {
  if (Voice* voice = Find(id)) {
    voice->paused = paused;
    ApplyPlayState(*voice);
  }
}

void OpenAlOutput::Seek(VoiceId id, double seconds) {
  if (Voice* voice = Find(id)) {
    // The device may have reached the end a little before the game's clock did: start it again.
    if (SourceState(voice->source) == AL_STOPPED) alSourcePlay(voice->source);
    alSourcef(voice->source, AL_SEC_OFFSET, static_cast<ALfloat>(std::min(seconds, LastFrameTime(*voice->clip))));
    ApplyPlayState(*voice);
  }
}

void OpenAlOutput::SetListener(float gain, bool paused) {
  MakeCurrent();
  alListenerf(AL_GAIN, gain);
  if (paused == _paused) return;
  _paused = paused;
  for (const auto& [id, voice] : _voices) ApplyPlayState(voice);
}

void OpenAlOutput::Collect() {
  MakeCurrent();
  std::erase_if(_buffers, [](auto& entry) {
    if (!entry.second.clip.expired()) return false;
    alDeleteBuffers(1, &entry.second.id);
    return true;
  });
}

AudioOutput::VoiceReport OpenAlOutput::Report(VoiceId id) const {
  auto found = _voices.find(id);
  if (found == _voices.end()) return {};
  MakeCurrent();
  const ALuint source = found->second.source;
  VoiceReport report;
  report.heard = true;
  report.paused = SourceState(source) == AL_PAUSED;
  ALint looping = AL_FALSE;
  alGetSourcef(source, AL_GAIN, &report.settings.gain);
  alGetSourcef(source, AL_PITCH, &report.settings.pitch);
  alGetSourcei(source, AL_LOOPING, &looping);
  report.settings.loop = looping == AL_TRUE;
  return report;
}

float OpenAlOutput::listenerGain() const {
  MakeCurrent();
  ALfloat gain = 0;
  alGetListenerf(AL_GAIN, &gain);
  return gain;
}

ALuint OpenAlOutput::BufferFor(const AudioClipPtr& clip) {
  auto found = _buffers.find(clip.get());
  if (found != _buffers.end()) {
    if (!found->second.clip.expired()) return found->second.id;
    // A new clip at the address of a freed one: its old buffer is stale.
    alDeleteBuffers(1, &found->second.id);
    _buffers.erase(found);
  }
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, clip->samples().data(), static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t)),
               clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    Log::Error(TAG, "OpenAL refused the sound '" + clip->name() + "'");
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  _buffers[clip.get()] = Buffer{clip, buffer};
  return buffer;
}

ALuint OpenAlOutput::TakeSource() {
  if (!_freeSources.empty()) {
    const ALuint source = _freeSources.back();
    _freeSources.pop_back();
    return source;
  }
  if (_createdSources < MAX_SOURCES) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() == AL_NO_ERROR) {
      ++_createdSources;
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE); // game sounds are not placed in space
      return source;
    }
  }
  if (_voices.empty()) return 0;
  auto victim = std::find_if(_voices.begin(), _voices.end(), [](const auto& entry) { return !entry.second.settings.loop; });
  if (victim == _voices.end()) victim = _voices.begin();
  const ALuint source = victim->second.source;
  alSourceStop(source);
  _voices.erase(victim);
  return source;
}

void OpenAlOutput::Release(ALuint source) {
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  _freeSources.push_back(source);
}

// A held voice pauses (one not started yet is started first, so it holds its place); a voice let go
// resumes. One the device has played to its end stays ended: only a seek starts it again.
void OpenAlOutput::ApplyPlayState(const Voice& voice) const {
  const ALint state = SourceState(voice.source);
  if (voice.paused || _paused) {
    if (state == AL_INITIAL) alSourcePlay(voice.source);
    if (state != AL_STOPPED) alSourcePause(voice.source);
  } else if (state == AL_PAUSED || state == AL_INITIAL) {
    alSourcePlay(voice.source);
  }
}

OpenAlOutput::Voice* OpenAlOutput::Find(VoiceId id) {
  auto found = _voices.find(id);
  if (found == _voices.end()) return nullptr;
  MakeCurrent();
  return &found->second;
}

} // namespace vb
