#include "content/audio/GameSounds.h"

#include "content/audio/EffectSounds.h"
#include "content/audio/MusicTracks.h"
#include "content/audio/TrackComposer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

/// One clip of the set: its name, how it is made and where it goes.
struct Entry {
  std::string name;
  std::function<vb::AudioClipPtr()> make;
  std::function<void(GameSounds&, vb::AudioClipPtr)> store;
};

using ClipList = std::vector<vb::AudioClipPtr> GameSounds::*;
using ClipSlot = vb::AudioClipPtr GameSounds::*;

void AddMusic(std::vector<Entry>& entries, const std::vector<TrackRecipe>& recipes, ClipList list) {
  for (const TrackRecipe& recipe : recipes)
    entries.push_back({recipe.name, [recipe] { return TrackComposer::Compose(recipe, GameSounds::MUSIC_PEAK_DB); },
                       [list](GameSounds& sounds, vb::AudioClipPtr clip) { (sounds.*list).push_back(std::move(clip)); }});
}

void AddVariants(std::vector<Entry>& entries, const std::string& set, vb::AudioClipPtr (*design)(const std::string&, int),
                 ClipList list) {
  for (int v = 0; v < EffectSounds::VARIANTS; ++v) {
    std::string name = set + "_" + std::to_string(v + 1);
    entries.push_back({name, [design, name, v] { return design(name, v); },
                       [list](GameSounds& sounds, vb::AudioClipPtr clip) { (sounds.*list).push_back(std::move(clip)); }});
  }
}

void AddSingle(std::vector<Entry>& entries, const std::string& name, vb::AudioClipPtr (*design)(const std::string&),
               ClipSlot slot) {
  entries.push_back({name, [design, name] { return design(name); },
                     [slot](GameSounds& sounds, vb::AudioClipPtr clip) { sounds.*slot = std::move(clip); }});
}

/// The whole set in All() order; the longest to make (the music) come first.
std::vector<Entry> Catalogue() {
  std::vector<Entry> entries;
  AddMusic(entries, MusicTracks::FrontEnd(), &GameSounds::feMusic);
  AddMusic(entries, MusicTracks::Gameplay(), &GameSounds::gameplayMusic);
  AddMusic(entries, MusicTracks::Win(), &GameSounds::winMusic);
  AddMusic(entries, MusicTracks::Loss(), &GameSounds::lossMusic);
  AddVariants(entries, "crash", &EffectSounds::Crash, &GameSounds::crash);
  AddVariants(entries, "tire_screech", &EffectSounds::TireScreech, &GameSounds::tireScreech);
  AddVariants(entries, "click", &EffectSounds::Click, &GameSounds::clicks);
  AddVariants(entries, "whoosh", &EffectSounds::Whoosh, &GameSounds::whooshes);
  AddSingle(entries, "countdown_beep", &EffectSounds::CountdownBeep, &GameSounds::countdownBeep);
  AddSingle(entries, "goal_horn", &EffectSounds::GoalHorn, &GameSounds::goalHorn);
  AddSingle(entries, "opponent_goal", &EffectSounds::OpponentGoal, &GameSounds::opponentGoal);
  AddSingle(entries, "crowd_roar", &EffectSounds::CrowdRoar, &GameSounds::crowdRoar);
  AddSingle(entries, "marker_open", &EffectSounds::MarkerOpen, &GameSounds::markerOpen);
  AddSingle(entries, "marker_close", &EffectSounds::MarkerClose, &GameSounds::markerClose);
  AddSingle(entries, "level_up", &EffectSounds::LevelUp, &GameSounds::levelUp);
  AddSingle(entries, "slider", &EffectSounds::Slider, &GameSounds::slider);
  AddSingle(entries, "coin_chime", &EffectSounds::CoinChime, &GameSounds::coinChime);
  AddSingle(entries, "fanfare", &EffectSounds::Fanfare, &GameSounds::fanfare);
  AddSingle(entries, "prize_show", &EffectSounds::PrizeShow, &GameSounds::prizeShow);
  AddSingle(entries, "prize_open", &EffectSounds::PrizeOpen, &GameSounds::prizeOpen);
  AddSingle(entries, "engine_loop", &EffectSounds::EngineLoop, &GameSounds::engineLoop);
  AddSingle(entries, "burst_roar", &EffectSounds::BurstRoar, &GameSounds::burstRoar);
  return entries;
}

/// Makes the clips of `entries` at `missing` into `clips`, on as many threads as the machine has cores.
void MakeInParallel(const std::vector<Entry>& entries, const std::vector<size_t>& missing, std::vector<vb::AudioClipPtr>& clips) {
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < missing.size(); i = next++) clips[missing[i]] = entries[missing[i]].make();
  };
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, missing.size());
  std::vector<std::jthread> workers;
  for (size_t t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
}

GameSounds Assemble(const std::vector<Entry>& entries, std::vector<vb::AudioClipPtr> clips) {
  GameSounds sounds;
  for (size_t i = 0; i < entries.size(); ++i) entries[i].store(sounds, std::move(clips[i]));
  return sounds;
}

} // namespace

GameSounds GameSounds::Make() { return Load(""); }

GameSounds GameSounds::Load(const std::string& folder) {
  const std::vector<Entry> entries = Catalogue();
  std::vector<vb::AudioClipPtr> clips(entries.size());
  std::vector<size_t> missing;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::filesystem::path file = std::filesystem::path(folder) / (entries[i].name + ".wav");
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_regular_file(file, error)) clips[i] = vb::AudioClip::FromWav(file.string());
    if (!clips[i]) missing.push_back(i);
  }
  if (!folder.empty() && !missing.empty())
    vb::Log::Warning("Sounds", std::to_string(missing.size()) + " of " + std::to_string(entries.size()) +
                                   " sounds are not rendered in '" + folder + "'; synthesising them");
  if (!missing.empty()) MakeInParallel(entries, missing, clips);
  return Assemble(entries, std::move(clips));
}

const GameSounds& GameSounds::Get(const std::string& folder) {
  static const GameSounds sounds = Load(folder);
  return sounds;
}

std::vector<std::string> GameSounds::Names() {
  std::vector<std::string> names;
  for (const Entry& entry : Catalogue()) names.push_back(entry.name);
  return names;
}

std::vector<vb::AudioClipPtr> GameSounds::All() const {
  std::vector<vb::AudioClipPtr> all;
  for (const auto* list : {&feMusic, &gameplayMusic, &winMusic, &lossMusic, &crash, &tireScreech, &clicks, &whooshes})
    all.insert(all.end(), list->begin(), list->end());
  for (const auto& clip : {countdownBeep, goalHorn, opponentGoal, crowdRoar, markerOpen, markerClose, levelUp, slider, coinChime,
                           fanfare, prizeShow, prizeOpen, engineLoop, burstRoar})
    all.push_back(clip);
  return all;
}
