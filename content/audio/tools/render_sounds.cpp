// Renders every synthesised clip of the game as a WAV file into a folder, with a table of their
// lengths and levels (also written to levels.txt there), so the sounds can be listened to and measured.

#include "content/audio/Dsp.h"
#include "content/audio/GameSounds.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string LevelLine(const vb::AudioClip& clip) {
  std::vector<float> samples(clip.samples().size());
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = clip.samples()[i] / 32768.0f;
  char line[160];
  std::snprintf(line, sizeof line, "%-24s %6.2f s  %s  peak %6.1f dBFS  rms %6.1f dBFS", clip.name().c_str(), clip.length(),
                clip.channels() == 2 ? "stereo" : "mono  ", Dsp::GainToDb(Dsp::Peak(samples)), Dsp::GainToDb(Dsp::Rms(samples)));
  return line;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  const GameSounds sounds = GameSounds::Make();
  const double millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  std::ofstream levels(folder / "levels.txt");
  int failures = 0;
  for (const vb::AudioClipPtr& clip : sounds.All()) {
    if (!clip || !clip->SaveWav((folder / (clip->name() + ".wav")).string())) {
      ++failures;
      continue;
    }
    const std::string line = LevelLine(*clip);
    std::printf("%s\n", line.c_str());
    levels << line << "\n";
  }
  std::printf("%zu clips made in %.1f ms, written to %s\n", sounds.All().size(), millis, folder.c_str());
  return failures == 0 ? 0 : 1;
}
