#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace vb {
namespace {

constexpr std::string_view TAG = "Audio";
// Larger files are refused before they are read: no clip of the game comes near this.
constexpr uintmax_t MAX_WAV_BYTES = 256u << 20;
constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr size_t FMT_MIN_BYTES = 16;
constexpr size_t FMT_EXTENSIBLE_BYTES = 40;
constexpr size_t EXTENSIBLE_SUBFORMAT_OFFSET = 24;
// Enough for the chunks before the data in the files writers produce; a longer lead-in reads the whole file.
constexpr uintmax_t LAYOUT_BYTES = 4096;

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<uint32_t>(p[3]) << 24);
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, static_cast<uint16_t>(v & 0xFFFF));
  PutU16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

bool HasTag(const uint8_t* p, std::string_view tag) { return std::equal(tag.begin(), tag.end(), p); }

struct WavFormat {
  uint16_t channels = 0;
  uint32_t frequency = 0;
  uint16_t bitsPerSample = 0;
};

/// What a WAV file holds, or the reason it holds nothing usable.
struct WavContent {
  WavFormat format;
  size_t dataBytes = 0;          ///< bytes of sample data the file holds
  std::span<const uint8_t> data; ///< those bytes, as far as they were read
  bool cutShort = false;         ///< the data chunk claims more bytes than the file holds
  bool headTooShort = false;     ///< the bytes read end before the data chunk begins
  std::string fault;
};

std::string CheckFormat(std::span<const uint8_t> chunk, WavFormat& format) {
  if (chunk.size() < FMT_MIN_BYTES) return "the format chunk is too short";
  uint16_t tag = ReadU16(chunk.data());
  if (tag == FORMAT_EXTENSIBLE && chunk.size() >= FMT_EXTENSIBLE_BYTES) tag = ReadU16(chunk.data() + EXTENSIBLE_SUBFORMAT_OFFSET);
  format.channels = ReadU16(chunk.data() + 2);
  format.frequency = ReadU32(chunk.data() + 4);
  format.bitsPerSample = ReadU16(chunk.data() + 14);
  if (tag != FORMAT_PCM) return "format " + std::to_string(tag) + " is not PCM";
  if (format.bitsPerSample != 16) return std::to_string(format.bitsPerSample) + "-bit samples (only 16-bit PCM is read)";
  if (format.channels != 1 && format.channels != 2) return std::to_string(format.channels) + " channels (only mono or stereo)";
  if (format.frequency == 0) return "a sample rate of 0";
  return {};
}

/// Reads the chunks of a file of `fileSize` bytes from its first bytes, `head` (the whole file, or a part of
/// it when only the layout is wanted).
WavContent ParseWav(std::span<const uint8_t> head, size_t fileSize) {
  WavContent content;
  if (head.size() < 12 || !HasTag(head.data(), "RIFF") || !HasTag(head.data() + 8, "WAVE")) {
    content.fault = "not a RIFF/WAVE file";
    return content;
  }
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= fileSize;) {
    if (at + 8 > head.size()) {
      content.headTooShort = true;
      return content;
    }
    const uint8_t* header = head.data() + at;
    const size_t declared = ReadU32(header + 4);
    const size_t body = at + 8;
    // A data chunk whose size runs past the end (a cut-off file) keeps what is there.
    const size_t size = std::min(declared, fileSize - body);
    const std::span<const uint8_t> chunk = head.subspan(body, std::min(size, head.size() - body));
    if (HasTag(header, "fmt ")) {
      if (chunk.size() < size) {
        content.headTooShort = true;
        return content;
      }
      content.fault = CheckFormat(chunk, content.format);
      if (!content.fault.empty()) return content;
      haveFormat = true;
    } else if (HasTag(header, "data")) {
      if (!haveFormat) break;
      content.cutShort = size < declared;
      content.dataBytes = size;
      content.data = chunk;
      return content;
    }
    at = body + size + (size & 1); // chunks are padded to an even length
  }
  content.fault = haveFormat ? "no data chunk" : "no format chunk before the data";
  return content;
}

/// The file's first `limit` bytes (all of it when shorter) and its size.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, uintmax_t limit, size_t& fileSize, std::string& fault) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    fault = "cannot open the file";
    return std::nullopt;
  }
  if (size > MAX_WAV_BYTES) {
    fault = "the file is larger than " + std::to_string(MAX_WAV_BYTES >> 20) + " MB";
    return std::nullopt;
  }
  fileSize = static_cast<size_t>(size);
  const auto count = static_cast<size_t>(std::min(size, limit));
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(count);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count))) {
    fault = "cannot read the file";
    return std::nullopt;
  }
  return bytes;
}

/// Reads and parses a WAV file: only its first bytes when the samples are not wanted, else all of it.
WavContent LoadWav(const std::string& path, bool wantSamples, std::vector<uint8_t>& bytes) {
  WavContent content;
  size_t fileSize = 0;
  for (const uintmax_t limit : {wantSamples ? MAX_WAV_BYTES : LAYOUT_BYTES, MAX_WAV_BYTES}) {
    std::optional<std::vector<uint8_t>> read = ReadFile(path, limit, fileSize, content.fault);
    if (!read) return content;
    bytes = std::move(*read);
    content = ParseWav(bytes, fileSize);
    if (!content.headTooShort) break;
  }
  return content;
}

std::vector<int16_t> DecodePcm(std::span<const uint8_t> data, size_t count) {
  std::vector<int16_t> samples(count);
  if (count == 0) return samples; // an empty vector has no buffer to copy into
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(samples.data(), data.data(), count * sizeof(int16_t)); // WAV samples are little-endian
  } else {
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(ReadU16(data.data() + 2 * i));
  }
  return samples;
}

int16_t ToPcm(float sample) {
  const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
  return static_cast<int16_t>(scaled >= 0 ? scaled + 0.5f : scaled - 0.5f); // to nearest, halves away from 0
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _frameCount(_samples.size() / static_cast<size_t>(channels)),
      _channels(channels),
      _frequency(frequency) {}

AudioClip::AudioClip(std::string name, size_t frameCount, int channels, int frequency)
    : _name(std::move(name)),
      _frameCount(frameCount),
      _channels(channels),
      _frequency(frequency) {}

AudioClipPtr AudioClip::FromWav(const std::string& path) {
  const bool wantSamples = AudioOutput::samplesWanted();
  std::vector<uint8_t> bytes;
  const WavContent content = LoadWav(path, wantSamples, bytes);
  if (!content.fault.empty()) {
    Log::Error(TAG, "Cannot load sound '" + path + "': " + content.fault);
    return nullptr;
  }
  if (content.cutShort) Log::Warning(TAG, "Sound '" + path + "' is cut short; reading the samples that are there");
  const int channels = content.format.channels;
  const auto frequency = static_cast<int>(content.format.frequency);
  const size_t frames = content.dataBytes / (2u * content.format.channels);
  std::string name = std::filesystem::path(path).stem().string();
  if (!wantSamples) return std::make_shared<const AudioClip>(std::move(name), frames, channels, frequency);
  return std::make_shared<const AudioClip>(std::move(name), DecodePcm(content.data, frames * static_cast<size_t>(channels)),
                                           channels, frequency);
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::span<const float> samples, int channels, int frequency) {
  if ((channels != 1 && channels != 2) || frequency <= 0 || samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Error(TAG, "Cannot make sound '" + name + "': " + std::to_string(channels) + " channels at " +
                        std::to_string(frequency) + " Hz with " + std::to_string(samples.size()) + " samples");
    return nullptr;
  }
  if (!AudioOutput::samplesWanted())
    return std::make_shared<const AudioClip>(std::move(name), samples.size() / static_cast<size_t>(channels), channels,
                                             frequency);
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm);
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), channels, frequency);
}

bool AudioClip::SaveWav(const std::string& path) const {
  const auto dataBytes = static_cast<uint32_t>(_samples.size() * 2);
  const auto channels = static_cast<uint16_t>(_channels);
  const auto rate = static_cast<uint32_t>(_frequency);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, FORMAT_PCM);
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * channels * 2);
  PutU16(out, static_cast<uint16_t>(channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (int16_t sample : _samples) PutU16(out, static_cast<uint16_t>(sample));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  file.close();
  if (!file) {
    Log::Error(TAG, "Cannot write sound '" + path + "'");
    return false;
  }
  return true;
}

} // namespace vb
