#pragma once

#include "app/PlayerModel.h"
#include "game/cars/DriverKind.h"
#include "game/match/PlayMode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vb {

/// What the player or a test asked for on the command line.
struct CommandLine {
  bool help = false;
  bool headless = false;
  bool dumpPrefs = false;
  int frames = -1;              ///< frames to run before exiting; -1 runs until the game quits
  double fixedDt = 1.0 / 60.0;  ///< frame time of a headless run, seconds
  std::optional<uint32_t> seed; ///< random seed; by default the game seeds itself
  std::string userDir;          ///< persistent folder; empty keeps the default
  std::string dataDir;          ///< read-only data folder; empty keeps the default
  int windowWidth = 1280;       ///< window size (and the screen size of a headless run)
  int windowHeight = 720;
  std::string screenshot;       ///< save the last frame as PNG here; empty: none
  std::string remoteSettings;   ///< address of the remote settings document; empty: defaults hold
  std::string inputScript;      ///< file of timed input events to play back; empty: none
  bool demo = false;            ///< the computer drives the player's car too and matches follow one another
  int simulate = 0;             ///< whole matches to play headless as fast as possible; 0: none
  std::string report;           ///< write the simulated matches here as JSON; empty: no report
  int league = 0;               ///< with --simulate: the league to stay in, counted from 1; 0: climb the ladder
  std::string language;         ///< stored code of the language to start in ("GE"); empty: stored or system
  std::optional<int> graphics;  ///< graphics choice to store before starting (0 auto .. 3 high); empty: stored
  std::optional<bool> replays;  ///< the goal replays setting to store before starting; empty: stored
  std::optional<int> split;     ///< split-screen setting to store before starting (0 off, 1 side by side, 2 stacked)
  std::string showAd;           ///< "banner", "interstitial" or "rewarded": show one as soon as it loads; empty: none
  std::optional<double> adFill; ///< share of advert requests the simulated ad network fills, 0..1; default: all
  PlayerModel player;           ///< with --simulate or --demo: who drives the player's car
  std::optional<Tovi::eDriverKind> opponents;   ///< with --simulate or --demo: the opponents' driver; default: the setting
  std::optional<Tovi::eDriverKind> teammate;    ///< with --simulate or --demo: the teammate's driver; default: the setting
  int players = 1;                              ///< with --simulate or --demo: players at the controls, 1 or 2
  std::optional<Tovi::ePlayMode> twoPlayerMode; ///< with --players 2: together (default) or versus
  std::string houseAds;                         ///< scheme and host of the house-advert list; empty: house adverts off

  /// Reads the arguments; on a bad one, or one given for a run it does not work in (--league without
  /// --simulate), returns an empty result and fills `error`.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  /// The text `--help` prints: every flag with a line about it.
  static std::string HelpText();
  /// Who plays: one player, or with --players 2 the mode of --mode (together by default).
  Tovi::ePlayMode playMode() const {
    return players == 2 ? twoPlayerMode.value_or(Tovi::ePlayMode::Together) : Tovi::ePlayMode::Single;
  }
};

} // namespace vb
