#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vb {

class AudioClip;

/// Clips are shared, immutable assets.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A sound held in memory as 16-bit PCM, mono or stereo, at its own sample rate. While the installed output
/// needs no samples (the silent one), clips are made with their length only.
class AudioClip {
public:
  /// Reads a RIFF/WAVE file of 16-bit PCM; null (with an error line naming the file and the fault) otherwise.
  static AudioClipPtr FromWav(const std::string& path);
  /// Makes a clip from float samples in [-1, 1] (interleaved when stereo; values beyond are clipped).
  /// Null, with an error line, for a channel count other than 1 or 2, a rate of 0 or a partial frame.
  static AudioClipPtr FromSamples(std::string name, std::span<const float> samples, int channels, int frequency);

  /// Writes the clip as a 16-bit PCM WAV file; false (with an error line) when the file cannot be written.
  bool SaveWav(const std::string& path) const;

  /// The clip's name (the file name without folder and extension for a loaded clip).
  const std::string& name() const { return _name; }
  /// 1 for mono, 2 for stereo.
  int channels() const { return _channels; }
  /// Sample frames per second.
  int frequency() const { return _frequency; }
  /// Number of sample frames (one sample per channel each).
  size_t frameCount() const { return _frameCount; }
  /// Length in seconds at pitch 1.
  double length() const { return static_cast<double>(frameCount()) / _frequency; }
  /// The PCM data, interleaved when stereo; empty for a clip made with its length only.
  const std::vector<int16_t>& samples() const { return _samples; }

  /// A clip of ready PCM (the factories check their input; this takes it as it is).
  AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);
  /// A clip of `frameCount` frames whose samples are not kept.
  AudioClip(std::string name, size_t frameCount, int channels, int frequency);

private:
  std::string _name;
  std::vector<int16_t> _samples;
  size_t _frameCount;
  int _channels;
  int _frequency;
};

} // namespace vb
