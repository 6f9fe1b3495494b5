#include "app/UnattendedSession.h"

#include "app/ChaserPlayer.h"
#include "app/CommandLine.h"
#include "app/UnattendedRun.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>

namespace vb {
namespace {

// A viewer of the demo gets a moment on the menu; a simulation only waits out the menu's own sequences.
constexpr float DEMO_MENU_SECONDS = 3;
constexpr float SIMULATION_MENU_SECONDS = 0.5f;

} // namespace

UnattendedSession::UnattendedSession(const CommandLine& options)
    : _active(options.demo || options.simulate > 0),
      _simulate(options.simulate > 0),
      _report(options.report),
      _started(std::chrono::steady_clock::now()) {
  if (!_active) return;
  UnattendedRun& run = Entity::Create("Unattended Run").AddComponent<UnattendedRun>();
  run._matches = _simulate ? options.simulate : -1;
  run._menuSeconds = _simulate ? SIMULATION_MENU_SECONDS : DEMO_MENU_SECONDS;
  if (_simulate) run._holdLeague = options.league - 1;
  run._spends = _simulate;
  run._computerDrivesPlayer = options.player.isComputer();
  run._playerDriver = options.player.kind == PlayerModel::Kind::Smart ? Tovi::eDriverKind::Smart : Tovi::eDriverKind::Classic;
  run._opponents = options.opponents;
  run._teammate = options.teammate;
  run._playMode = options.playMode();
  if (options.player.kind == PlayerModel::Kind::Chaser) _chaser = std::make_unique<ChaserPlayer>(options.player.reaction);
  if (_simulate)
    run.onMatchEnd = [ref = Ref<UnattendedRun>(run)](const MatchRecord& record) {
      if (!ref) return;
      std::printf("%s\n", UnattendedRun::Line(static_cast<int>(ref->records().size()), record).c_str());
      std::fflush(stdout);
    };
  _run = run;
}

UnattendedSession::~UnattendedSession() = default;

bool UnattendedSession::isFinished() const { return _simulate && _run && _run->isFinished(); }

bool UnattendedSession::Finish() {
  if (!_simulate || !_run) return true;
  const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
  std::printf("%s%s\n", UnattendedRun::LeagueLines(_run->records()).c_str(),
              UnattendedRun::Summary(_run->records(), realSeconds).c_str());
  std::fflush(stdout);
  if (_report.empty()) return true;
  std::ofstream out(_report, std::ios::trunc);
  out << UnattendedRun::ReportJson(_run->records(), realSeconds);
  if (out.good()) return true;
  Log::Error("App", "cannot write the report " + _report);
  return false;
}

} // namespace vb
