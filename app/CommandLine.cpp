#include "app/CommandLine.h"

#include "game/match/SplitScreen.h"
#include "game/shell/GraphicsSetting.h"
#include "game/text/Lang.h"
#include "game/tournament/Tournament.h"

#include <charconv>
#include <functional>
#include <map>

namespace vb {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

struct Flag {
  const char* name;
  const char* argument; ///< null for a switch
  const char* help;
  std::function<bool(CommandLine&, const std::string&)> apply;
  std::function<std::string()> choices = {};              ///< the values it takes, listed when a bad one is given
  const char* runs = nullptr;                             ///< the runs it works in, as the refusal names them; null: any
  std::function<bool(const CommandLine&)> appliesTo = {}; ///< whether the whole line is such a run
};

bool IsSimulation(const CommandLine& c) { return c.simulate > 0; }

bool IsUnattended(const CommandLine& c) { return c.simulate > 0 || c.demo; }

bool SetDriverKind(std::optional<Tovi::eDriverKind>& kind, const std::string& name) {
  kind = Tovi::DriverKindFromName(name);
  return kind.has_value();
}

bool IsTwoPlayerUnattended(const CommandLine& c) { return IsUnattended(c) && c.players == 2; }

bool IsHeadless(const CommandLine& c) { return c.headless || c.simulate > 0; }

// A flag given for a run it does not work in would be ignored without a word; it is refused instead.
std::string RunProblem(const Flag& flag, const CommandLine& line) {
  if (!flag.appliesTo || flag.appliesTo(line)) return {};
  return std::string(flag.name) + " works only with " + flag.runs + " (see --help)";
}

// The stored code of a language named in English, in its own tongue or by its code.
bool SetLanguage(CommandLine& line, const std::string& name) {
  const std::optional<Tovi::Lang> lang = Tovi::LangFromAnyName(name);
  if (lang) line.language = Tovi::LangName(*lang);
  return lang.has_value();
}

const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", nullptr, "print this list and exit", [](CommandLine& c, const std::string&) { return c.help = true; }},
      {"--headless", nullptr, "run without a window, sound device or input (tests, simulation, benchmarks)",
       [](CommandLine& c, const std::string&) { return c.headless = true; }},
      {"--frames", "N", "run N frames, then exit",
       [](CommandLine& c, const std::string& v) { return ParseNumber(v, c.frames) && c.frames >= 0; }},
      {"--fixed-dt",
       "SECONDS",
       "with --headless or --simulate: frame time of the run (default 1/60)",
       [](CommandLine& c, const std::string& v) { return ParseNumber(v, c.fixedDt) && c.fixedDt > 0 && c.fixedDt <= 1; },
       {},
       "--headless or --simulate",
       IsHeadless},
      {"--seed", "N", "seed the random generator with N (default: the game seeds it from the clock)",
       [](CommandLine& c, const std::string& v) {
         uint32_t seed = 0;
         if (!ParseNumber(v, seed)) return false;
         c.seed = seed;
         return true;
       }},
      {"--user-dir", "DIR", "persistent folder (default $XDG_DATA_HOME/vroomball)",
       [](CommandLine& c, const std::string& v) { return !(c.userDir = v).empty(); }},
      {"--data-dir", "DIR", "read-only data folder (default: data/ beside the binary, else ../share/vroomball from it)",
       [](CommandLine& c, const std::string& v) { return !(c.dataDir = v).empty(); }},
      {"--window", "WxH", "window size in pixels, e.g. 1280x720 (also the screen size of a headless run)",
       [](CommandLine& c, const std::string& v) {
         const size_t x = v.find('x');
         return x != std::string::npos && ParseNumber(v.substr(0, x), c.windowWidth) &&
                ParseNumber(v.substr(x + 1), c.windowHeight) && c.windowWidth > 0 && c.windowHeight > 0;
       }},
      {"--screenshot", "PATH", "save the last frame as a PNG file",
       [](CommandLine& c, const std::string& v) { return !(c.screenshot = v).empty(); }},
      {"--remote-settings", "ADDR", "remote settings document: a file path, file://, http:// or https:// address",
       [](CommandLine& c, const std::string& v) { return !(c.remoteSettings = v).empty(); }},
      {"--input-script", "FILE", "play back timed input events from a file (tests and demos)",
       [](CommandLine& c, const std::string& v) { return !(c.inputScript = v).empty(); }},
      {"--language", "NAME", "start in this language (German, Deutsch or GE, any case), as if chosen in the settings",
       SetLanguage, Tovi::LangChoices},
      {"--graphics", "LEVEL", "graphics quality auto, low, medium or high, as if chosen in the settings",
       [](CommandLine& c, const std::string& v) {
         const std::optional<Tovi::GraphicsChoice> choice = Tovi::GraphicsSetting::FromName(v);
         if (choice) c.graphics = static_cast<int>(*choice);
         return choice.has_value();
       },
       [] { return std::string("auto, low, medium, high"); }},
      {"--replays", "on|off", "show goal replays or not, as if chosen in the settings",
       [](CommandLine& c, const std::string& v) {
         if (v == "on" || v == "off") c.replays = v == "on";
         return c.replays.has_value();
       },
       [] { return std::string("on, off"); }},
      {"--split", "LAYOUT", "two players' split screen: off, side-by-side or stacked, as if chosen in the settings",
       [](CommandLine& c, const std::string& v) {
         const std::optional<Tovi::eSplitScreen> layout = Tovi::SplitScreen::FromName(v);
         if (layout) c.split = static_cast<int>(*layout);
         return layout.has_value();
       },
       [] { return std::string("off, side-by-side, stacked"); }},
      {"--show-ad", "KIND", "show one advert (banner, interstitial or rewarded) as soon as it has loaded",
       [](CommandLine& c, const std::string& v) {
         c.showAd = v;
         return v == "banner" || v == "interstitial" || v == "rewarded";
       }},
      {"--ad-fill", "RATE", "share of advert requests the simulated ad network fills, 0 to 1 (default 1)",
       [](CommandLine& c, const std::string& v) {
         double rate = 0;
         if (!ParseNumber(v, rate) || !(rate >= 0 && rate <= 1)) return false;
         c.adFill = rate;
         return true;
       }},
      {"--house-ads", "BASE", "fetch house adverts from BASE/gameads/ads.json (http://, https:// or file://)",
       [](CommandLine& c, const std::string& v) { return !(c.houseAds = v).empty() && v.find("://") != std::string::npos; }},
      {"--demo", nullptr, "the computer drives the player's car too; Play is pressed a few seconds after each result",
       [](CommandLine& c, const std::string&) { return c.demo = true; }},
      {"--simulate", "N", "play N whole matches headless as fast as possible, print one line each and a summary",
       [](CommandLine& c, const std::string& v) { return ParseNumber(v, c.simulate) && c.simulate > 0; }},
      {"--report",
       "FILE",
       "with --simulate: also write the matches and the summary to FILE as JSON",
       [](CommandLine& c, const std::string& v) { return !(c.report = v).empty(); },
       {},
       "--simulate",
       IsSimulation},
      {"--league",
       "L",
       "with --simulate: stay in league L (from 1 to 10000), from its first game and again after each won championship",
       [](CommandLine& c, const std::string& v) {
         return ParseNumber(v, c.league) && c.league > 0 && c.league <= Tovi::Tournament::MAX_LEVEL + 1;
       },
       {},
       "--simulate",
       IsSimulation},
      {"--player", "MODEL",
       "with --simulate or --demo: who drives the player's car: auto (the computer, default), smart, idle "
       "(nobody) or chaser[:SECONDS] (the stick at where the ball was SECONDS ago, default 0.25)",
       [](CommandLine& c, const std::string& v) {
         const std::optional<PlayerModel> model = PlayerModel::Parse(v);
         if (model) c.player = *model;
         return model.has_value();
       },
       [] { return std::string("auto, smart, idle, chaser, chaser:SECONDS"); }, "--simulate or --demo", IsUnattended},
      {"--opponents", "KIND",
       "with --simulate or --demo: the opponents' computer players, classic or smart (default: the setting)",
       [](CommandLine& c, const std::string& v) { return SetDriverKind(c.opponents, v); },
       [] { return std::string("classic, smart"); }, "--simulate or --demo", IsUnattended},
      {"--teammate", "KIND", "with --simulate or --demo: the teammate's computer player, classic or smart (default: the setting)",
       [](CommandLine& c, const std::string& v) { return SetDriverKind(c.teammate, v); },
       [] { return std::string("classic, smart"); }, "--simulate or --demo", IsUnattended},
      {"--players", "N", "with --simulate or --demo: 1 or 2 players, each car of a player driven by the --player model",
       [](CommandLine& c, const std::string& v) { return ParseNumber(v, c.players) && (c.players == 1 || c.players == 2); },
       [] { return std::string("1, 2"); }, "--simulate or --demo", IsUnattended},
      {"--mode", "MODE", "with --players 2: together (both players on the blue team, the default) or versus (one on each team)",
       [](CommandLine& c, const std::string& v) { return (c.twoPlayerMode = Tovi::TwoPlayerModeFromName(v)).has_value(); },
       [] { return std::string("together, versus"); }, "--players 2 and --simulate or --demo", IsTwoPlayerUnattended},
      {"--dump-prefs", nullptr, "print the stored preferences as key<TAB>type<TAB>value lines and exit",
       [](CommandLine& c, const std::string&) { return c.dumpPrefs = true; }},
  };
  return flags;
}

} // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  std::vector<const Flag*> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const Flag* flag = nullptr;
    for (const Flag& f : Flags())
      if (args[i] == f.name) flag = &f;
    if (!flag) {
      error = "unknown option '" + args[i] + "' (see --help)";
      return std::nullopt;
    }
    std::string value;
    if (flag->argument) {
      if (i + 1 >= args.size()) {
        error = std::string(flag->name) + " needs " + flag->argument;
        return std::nullopt;
      }
      value = args[++i];
    }
    if (!flag->apply(line, value)) {
      error = "bad value '" + value + "' for " + flag->name;
      if (flag->choices) error += "; choose one of: " + flag->choices();
      return std::nullopt;
    }
    given.push_back(flag);
  }
  for (const Flag* flag : line.help ? std::vector<const Flag*>{} : given)
    if (std::string problem = RunProblem(*flag, line); !problem.empty()) {
      error = std::move(problem);
      return std::nullopt;
    }
  // The chaser stands in at player one's device; player two's car would have no model.
  if (!line.help && line.players == 2 && line.player.kind == PlayerModel::Kind::Chaser) {
    error = "--player chaser drives one car; with --players 2 choose auto, smart or idle";
    return std::nullopt;
  }
  return line;
}

std::string CommandLine::HelpText() {
  std::string text = "Usage: vroomball [options]\n\nOptions:\n";
  for (const Flag& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.argument ? std::string(" ") + f.argument : "");
    left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
    text += left + f.help + "\n";
  }
  return text;
}

} // namespace vb
