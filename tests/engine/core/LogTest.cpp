#include "engine/core/Log.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vb {
namespace {

using namespace std::string_literals;

TEST(Log, OutsideTextIsEscapedSoEveryWriteIsOneLineInTheFileAndTheSink) {
  struct Row {
    std::string message, written;
  };
  const Row rows[] = {
      {"plain text, accents é and ü", "plain text, accents é and ü"},
      {"name\nERROR [Prefs] forged line", "name\\nERROR [Prefs] forged line"},
      {"cr\rtab\tend", "cr\\rtab\\tend"},
      {"nul\0 bell\a esc\x1b[31m red del\x7f"s, "nul\\x00 bell\\x07 esc\\x1b[31m red del\\x7f"},
      {"next line \xc2\x85 csi \xc2\x9b end", "next line \\u0085 csi \\u009b end"},
      {"no-break space \xc2\xa0 stays", "no-break space \xc2\xa0 stays"},
      {"a literal \\n stays apart from a newline", "a literal \\\\n stays apart from a newline"},
      {"ends in a lone lead byte \xc2", "ends in a lone lead byte \xc2"},
  };
  test::TempFolder folder;
  const std::string path = folder.File("game.log");
  ASSERT_TRUE(Log::SetFile(path));
  std::vector<std::string> captured;
  {
    LogCapture capture;
    for (const Row& row : rows) Log::Warning("Test", row.message);
    Log::Info("tag\nINFO [forged]", "message");
    for (const LogCapture::Line& line : capture.lines()) captured.push_back(line.tag + " " + line.message);
  }
  Log::SetFile("");
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), std::size(rows) + 1);
  ASSERT_EQ(captured.size(), std::size(rows) + 1);
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(lines[i], "WARN [Test] " + rows[i].written);
    EXPECT_EQ(captured[i], "Test " + rows[i].written) << "a sink gets the escaped text too";
  }
  EXPECT_EQ(lines.back(), "INFO [tag\\nINFO [forged]] message");
}

} // namespace
} // namespace vb
