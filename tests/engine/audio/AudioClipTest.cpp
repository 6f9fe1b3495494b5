#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentOutput.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vb::test {
namespace {

namespace fs = std::filesystem;

/// A folder of its own under the temp folder for one test, removed afterwards.
class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "vb-audio-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
  }
  std::string File(const std::string& name) const { return (fs::path(_path) / name).string(); }

private:
  std::string _path;
};

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string U16(unsigned v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string U32(unsigned v) { return U16(v & 0xFFFF) + U16(v >> 16); }
std::string Chunk(const std::string& tag, const std::string& body, unsigned declared) {
  return tag + U32(declared) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
std::string Chunk(const std::string& tag, const std::string& body) { return Chunk(tag, body, unsigned(body.size())); }
std::string Format(unsigned tag, unsigned channels, unsigned rate, unsigned bits) {
  return Chunk("fmt ",
               U16(tag) + U16(channels) + U32(rate) + U32(rate * channels * bits / 8) + U16(channels * bits / 8) + U16(bits));
}
std::string Riff(const std::string& chunks) { return "RIFF" + U32(unsigned(4 + chunks.size())) + "WAVE" + chunks; }

/// Four 16-bit samples: 1, -2, 32767, -32768.
const std::string PCM_BODY = U16(1) + U16(0xFFFE) + U16(0x7FFF) + U16(0x8000);
const std::vector<int16_t> PCM_VALUES = {1, -2, 32767, -32768};

TEST(AudioClip, SavedClipReadsBackSampleForSample) {
  struct Row {
    int channels;
    int frequency;
  };
  ScratchFolder folder;
  for (Row row : {Row{1, 8000}, Row{2, 44100}}) {
    SCOPED_TRACE(row.channels);
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f, 0.25f};
    AudioClipPtr made = AudioClip::FromSamples("ramp", samples, row.channels, row.frequency);
    ASSERT_TRUE(made);
    const std::string path = folder.File("ramp.wav");
    ASSERT_TRUE(made->SaveWav(path));

    AudioClipPtr loaded = AudioClip::FromWav(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), "ramp");
    EXPECT_EQ(loaded->channels(), row.channels);
    EXPECT_EQ(loaded->frequency(), row.frequency);
    EXPECT_EQ(loaded->samples(), made->samples());
    EXPECT_EQ(loaded->samples(), (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767, 8192}));
    EXPECT_DOUBLE_EQ(loaded->length(), 8.0 / row.channels / row.frequency);
  }
}

TEST(AudioClip, MakingFromSamplesRefusesImpossibleShapes) {
  struct Row {
    int channels;
    int frequency;
    size_t count;
  };
  for (Row row : {Row{3, 44100, 6}, Row{0, 44100, 4}, Row{1, 0, 4}, Row{2, 44100, 5}}) {
    LogCapture log;
    const std::vector<float> samples(row.count, 0.1f);
    EXPECT_FALSE(AudioClip::FromSamples("odd", samples, row.channels, row.frequency));
    EXPECT_TRUE(log.Contains("Cannot make sound 'odd'"));
  }
}

TEST(AudioClip, ReadsTheWavLayoutsWritersProduce) {
  struct Row {
    const char* what;
    std::string bytes;
    int channels;
    std::vector<int16_t> samples;
    bool warns;
  };
  const std::string extensible = Chunk("fmt ", U16(0xFFFE) + U16(1) + U32(22050) + U32(44100) + U16(2) + U16(16) + U16(22) +
                                                   U16(16) + U32(0) + U16(1) + std::string(14, '\0'));
  const Row rows[] = {
      {"plain mono", Riff(Format(1, 1, 22050, 16) + Chunk("data", PCM_BODY)), 1, PCM_VALUES, false},
      {"stereo", Riff(Format(1, 2, 22050, 16) + Chunk("data", PCM_BODY)), 2, PCM_VALUES, false},
      {"extensible header", Riff(extensible + Chunk("data", PCM_BODY)), 1, PCM_VALUES, false},
      {"odd-sized chunk before the data", Riff(Format(1, 1, 22050, 16) + Chunk("LIST", "abc") + Chunk("data", PCM_BODY)), 1,
       PCM_VALUES, false},
      {"data cut short", Riff(Format(1, 1, 22050, 16) + "data" + U32(100) + PCM_BODY), 1, PCM_VALUES, true},
      {"half a stereo frame at the end", Riff(Format(1, 2, 22050, 16) + Chunk("data", PCM_BODY + U16(7))), 2, PCM_VALUES, false},
      {"an empty data chunk", Riff(Format(1, 1, 22050, 16) + Chunk("data", "")), 1, {}, false},
  };
  ScratchFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string path = folder.File("layout.wav");
    WriteBytes(path, row.bytes);
    LogCapture log;
    AudioClipPtr clip = AudioClip::FromWav(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), row.channels);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), row.samples);
    EXPECT_EQ(log.Contains("is cut short"), row.warns);
  }
}

TEST(AudioClip, WhileASilentOutputIsInstalledClipsKeepTheirLengthOnly) {
  struct Row {
    const char* what;
    std::string bytes; ///< a WAV file, or empty for a clip made from samples
    size_t frames;
  };
  const Row rows[] = {
      {"a stereo file", Riff(Format(1, 2, 22050, 16) + Chunk("data", PCM_BODY)), 2},
      {"a file whose data starts far in",
       Riff(Format(1, 1, 22050, 16) + Chunk("LIST", std::string(9000, 'x')) + Chunk("data", PCM_BODY)), 4},
      {"made from samples", "", 6},
  };
  SilentOutput silent;
  AudioOutput* previous = AudioOutput::Install(&silent);
  ScratchFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string path = folder.File("silent.wav");
    WriteBytes(path, row.bytes);
    const std::vector<float> samples(row.frames, 0.5f);
    AudioClipPtr clip = row.bytes.empty() ? AudioClip::FromSamples("made", samples, 1, 22050) : AudioClip::FromWav(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), row.frames);
    EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(row.frames) / 22050);
    EXPECT_TRUE(clip->samples().empty());
  }
  AudioOutput::Install(previous);
}

TEST(AudioClip, BadWavFileGivesNoClipAndAClearLine) {
  struct Row {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Row rows[] = {
      {"empty file", "", "not a RIFF/WAVE file"},
      {"text file", "just some text, not a sound at all", "not a RIFF/WAVE file"},
      {"float samples", Riff(Format(3, 1, 44100, 32) + Chunk("data", PCM_BODY)), "format 3 is not PCM"},
      {"8-bit samples", Riff(Format(1, 1, 44100, 8) + Chunk("data", PCM_BODY)), "8-bit samples"},
      {"six channels", Riff(Format(1, 6, 44100, 16) + Chunk("data", PCM_BODY)), "6 channels"},
      {"short format chunk", Riff(Chunk("fmt ", U16(1) + U16(1)) + Chunk("data", PCM_BODY)), "the format chunk is too short"},
      {"no data chunk", Riff(Format(1, 1, 44100, 16)), "no data chunk"},
      {"data before format", Riff(Chunk("data", PCM_BODY) + Format(1, 1, 44100, 16)), "no format chunk before the data"},
      {"header cut off", Riff(Format(1, 1, 44100, 16)).substr(0, 30), "the format chunk is too short"},
  };
  ScratchFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string path = folder.File("bad.wav");
    WriteBytes(path, row.bytes);
    LogCapture log;
    EXPECT_FALSE(AudioClip::FromWav(path));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.lines()[0].message.starts_with("Cannot load sound '" + path + "': " + row.reason)) << log.lines()[0].message;
  }
}

TEST(AudioClip, MissingFileNamesThePath) {
  LogCapture log;
  EXPECT_FALSE(AudioClip::FromWav("/nonexistent/folder/horn.wav"));
  EXPECT_TRUE(log.Contains("Cannot load sound '/nonexistent/folder/horn.wav': cannot open the file"));
}

} // namespace
} // namespace vb::test
