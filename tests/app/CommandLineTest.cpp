/*
 * Pins down how command line arguments become settings and which are refused. Each parsing test
 * passes a list of arguments to Parse, which gives back either the settings or nothing plus a
 * message in the error string. The cases cover value checks, flags tied to one kind of run, and
 * names accepted in several spellings. Messages are matched by a part of their text, so wording
 * around that part may change but the quoted part may not.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

TEST(CommandLine, ParsesFlagsAndRefusesBadOnes) {
  std::string error;
  auto line = CommandLine::Parse(
      {"--headless", "--frames", "30", "--fixed-dt", "0.02", "--seed", "7", "--user-dir", "/tmp/u", "--window", "800x600"},
      error);
  ASSERT_TRUE(line) << error;
  EXPECT_TRUE(line->headless);
  EXPECT_EQ(line->frames, 30);
  EXPECT_DOUBLE_EQ(line->fixedDt, 0.02);
  EXPECT_EQ(line->seed, 7u);
  EXPECT_EQ(line->userDir, "/tmp/u");
  EXPECT_EQ(line->windowWidth, 800);
  EXPECT_EQ(line->windowHeight, 600);

  // Covers a missing value, a value that is no number, numbers out of range, half a window size
  // and an unknown flag. In the league case --simulate is present, so the refusal comes from the
  // number 10001 and not from the combination.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},        {"--frames", "ten"}, {"--frames", "-1"}, {"--fixed-dt", "0"},
      {"--window", "800"}, {"--seed", "x"},     {"--nope"},         {"--league", "10001", "--simulate", "1"},
  };
  for (const auto& args : bad) {
    // Cleared so that a message left from the previous case can't pass the check for this one.
    error.clear();
    EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(CommandLine, FlagsOfOneKindOfRunAreRefusedInAnyOther) {
  struct Row {
    std::vector<std::string> args;
    const char* error; ///< null: accepted
  };
  // Flags may come in either order, so --report and --league are accepted ahead of the --simulate
  // they depend on. Adding --help lifts that dependence. Some rules look at values too: chaser is
  // accepted with --players 1 but refused with --players 2, and --mode needs two players as well
  // as the right kind of run.
  const Row rows[] = {
      {{"--league", "2"}, "--league works only with --simulate"},
      {{"--league", "2", "--demo"}, "--league works only with --simulate"},
      {{"--headless", "--report", "r.json"}, "--report works only with --simulate"},
      {{"--report", "r.json", "--simulate", "3", "--league", "2"}, nullptr},
      {{"--league", "2", "--simulate", "3"}, nullptr},
      {{"--fixed-dt", "0.02"}, "--fixed-dt works only with --headless or --simulate"},
      {{"--fixed-dt", "0.02", "--demo"}, "--fixed-dt works only with --headless or --simulate"},
      {{"--fixed-dt", "0.02", "--headless"}, nullptr},
      {{"--simulate", "1", "--fixed-dt", "0.02"}, nullptr},
      {{"--league", "2", "--help"}, nullptr},
      {{"--player", "idle"}, "--player works only with --simulate or --demo"},
      {{"--player", "chaser:0.4", "--demo"}, nullptr},
      {{"--opponents", "smart", "--headless"}, "--opponents works only with --simulate or --demo"},
      {{"--opponents", "smart", "--simulate", "2"}, nullptr},
      {{"--teammate", "classic", "--demo"}, nullptr},
      {{"--teammate", "best", "--demo"}, "bad value 'best' for --teammate; choose one of: classic, smart"},
      {{"--player", "human", "--demo"}, "bad value 'human' for --player"},
      {{"--players", "2"}, "--players works only with --simulate or --demo"},
      {{"--players", "3", "--demo"}, "bad value '3' for --players; choose one of: 1, 2"},
      {{"--players", "2", "--demo", "--mode", "versus"}, nullptr},
      {{"--mode", "versus", "--simulate", "1"}, "--mode works only with --players 2 and --simulate or --demo"},
      {{"--players", "2", "--simulate", "1", "--mode", "solo"}, "bad value 'solo' for --mode; choose one of: together, versus"},
      {{"--players", "2", "--simulate", "1", "--player", "chaser"}, "with --players 2 choose auto, smart or idle"},
      {{"--players", "1", "--simulate", "1", "--player", "chaser"}, nullptr},
  };
  for (const Row& row : rows) {
    // The trace reads the second argument, so each row needs at least two.
    SCOPED_TRACE(row.args[0] + " " + row.args[1]);
    std::string error;
    const auto line = CommandLine::Parse(row.args, error);
    EXPECT_EQ(line.has_value(), row.error == nullptr);
    if (row.error) EXPECT_NE(error.find(row.error), std::string::npos) << error;
  }
}

TEST(CommandLine, LanguageIsNamedInEnglishInItsOwnTongueOrByCodeInAnyCase) {
  // Ignoring case has to work beyond ASCII: FRANÇAIS and TÜRKÇE hold capital letters of several
  // bytes, which lowering only A to Z would leave unmatched.
  const std::pair<const char*, const char*> rows[] = {
      {"German", "GE"},   {"deutsch", "GE"}, {"GE", "GE"},        {"ge", "GE"},     {"ENGLISH", "EN"},  {"Français", "FR"},
      {"FRANÇAIS", "FR"}, {"spanish", "SP"}, {"Português", "PO"}, {"TÜRKÇE", "TU"}, {"italiano", "IT"},
  };
  for (const auto& [name, code] : rows) {
    std::string error;
    const auto line = CommandLine::Parse({"--language", name}, error);
    ASSERT_TRUE(line) << name << ": " << error;
    EXPECT_EQ(line->language, code) << name;
  }
  // Names must match whole: a trailing space or the first letter of a code is refused. The message
  // then offers the choices, each with its English name, own name and code.
  for (const char* unknown : {"Klingon", "Deutsch ", "G"}) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse({"--language", unknown}, error)) << unknown;
    EXPECT_NE(error.find("German, Deutsch, GE"), std::string::npos) << error;
    EXPECT_NE(error.find("Turkish, Türkçe, TU"), std::string::npos) << error;
  }
}

TEST(CommandLine, GraphicsIsALevelNameInAnyCase) {
  // The stored number is the level's place in the list that the error message prints, counted from
  // zero at auto.
  const std::pair<const char*, int> rows[] = {{"auto", 0}, {"Low", 1}, {"MEDIUM", 2}, {"high", 3}};
  for (const auto& [name, choice] : rows) {
    std::string error;
    const auto line = CommandLine::Parse({"--graphics", name}, error);
    ASSERT_TRUE(line) << name << ": " << error;
    EXPECT_EQ(line->graphics, choice) << name;
  }
  std::string error;
  EXPECT_FALSE(CommandLine::Parse({"--graphics", "ultra"}, error));
  EXPECT_NE(error.find("auto, low, medium, high"), std::string::npos) << error;
}

TEST(CommandLine, HelpListsEveryFlag) {
  // A new flag has to be added to this list to be checked here.
  const std::string help = CommandLine::HelpText();
  for (const char* flag : {"--help", "--headless", "--frames", "--fixed-dt", "--seed", "--user-dir", "--data-dir", "--dump-prefs",
                           "--window", "--screenshot"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

} // namespace
} // namespace vb
