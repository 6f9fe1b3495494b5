#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/audio/SilentOutput.h"
#include "engine/core/Log.h"

namespace vb {
namespace {

std::unique_ptr<AudioOutput> MakeOutput(AudioMode mode) {
  if (mode == AudioMode::Device) {
    if (auto output = OpenAlOutput::Open()) return output;
    Log::Warning("Audio", "No sound device opened; the game runs silent");
  }
  return std::make_unique<SilentOutput>();
}

} // namespace

std::unique_ptr<AudioSystem> AudioSystem::Create(AudioMode mode) {
  auto system = std::make_unique<AudioSystem>(MakeOutput(mode));
  Log::Info("Audio", "Audio output: " + system->output().description());
  return system;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output)
    : _output(std::move(output)),
      _previous(AudioOutput::Install(_output.get())) {
  _output->SetListener(AudioListener::outputGain(), AudioListener::pause());
}

AudioSystem::~AudioSystem() { AudioOutput::Install(_previous); }

void AudioSystem::AfterFrame() {
  _output->SetListener(AudioListener::outputGain(), AudioListener::pause());
  _output->Collect();
}

} // namespace vb
