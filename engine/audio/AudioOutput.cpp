#include "engine/audio/AudioOutput.h"

#include "engine/audio/SilentOutput.h"

#include <atomic>

namespace vb {
namespace {

AudioOutput* g_installed = nullptr;

} // namespace

AudioOutput& AudioOutput::Current() {
  static SilentOutput fallback;
  return g_installed ? *g_installed : fallback;
}

AudioOutput* AudioOutput::Install(AudioOutput* output) {
  AudioOutput* previous = g_installed;
  g_installed = output;
  return previous;
}

bool AudioOutput::samplesWanted() { return !g_installed || g_installed->needsSamples(); }

AudioOutput::VoiceId AudioOutput::NewVoiceId() {
  static std::atomic<VoiceId> next{1};
  return next++;
}

} // namespace vb
