#include "bench/common/BenchGame.h"

#include "app/CommandLine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/services/FileLocations.h"
#include "engine/services/Prefs.h"
#include "game/frontend/UI.h"
#include "game/match/Gameplay_Driving.h"

#include <filesystem>
#include <stdlib.h>

namespace vb {

BenchGame::BenchGame(const std::string& name, uint32_t seed, bool windowed) {
  Log::SetMinimumLevel(LogLevel::Warning);
  _folder = (std::filesystem::temp_directory_path() / ("vb-" + name + "-XXXXXX")).string();
  if (!mkdtemp(_folder.data())) _folder.clear();
  FileLocations::SetUserDir(_folder);
  FileLocations::SetDataDir(VB_DATA_DIR);
  _store.Open(PreferenceStore::DefaultPath());
  Prefs::Install(&_store);
  Random::InitState(seed);
  Tovi::UI::seedFromClock = false;
  CommandLine options;
  options.headless = !windowed;
  options.frames = 0; // web requests in lockstep
  _session = std::make_unique<GameSession>(options);
}

BenchGame::~BenchGame() {
  _session.reset();
  Prefs::Install(nullptr);
  _store.Close();
  std::error_code ignored;
  if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
}

Tovi::Gameplay_Driving* BenchGame::StartDemoMatch(Tovi::ePlayMode players) {
  World& world = _session->world();
  Tovi::Gameplay_Driving* director = nullptr;
  Tovi::UI* ui = nullptr;
  const bool atMenu = _session->RunUntil(
      [&] {
        director = world.FindFirst<Tovi::Gameplay_Driving>();
        ui = world.FindFirst<Tovi::UI>();
        return director && ui && ui->_mainMenu && ui->_mainMenu->activeInHierarchy();
      },
      30);
  if (!atMenu) return nullptr;
  director->_autoPilot = true;
  director->_playMode = players;
  ui->OnPlayPressed();
  return _session->RunUntil([&] { return director->isPlaying(); }, 30) ? director : nullptr;
}

} // namespace vb
