#include "engine/services/FileLocations.h"

#include "engine/services/PreferenceStore.h"
#include "tests/engine/services/ScopedEnv.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace vb {
namespace {

using test::ScopedEnv;

namespace fs = std::filesystem;

// Puts both folders back to their defaults when a test ends.
class FileLocationsTest : public testing::Test {
protected:
  void TearDown() override {
    FileLocations::SetDataDir("");
    FileLocations::SetUserDir("");
  }
};

TEST_F(FileLocationsTest, UserDirFollowsXdgDataHomeThenHome) {
  struct Row {
    const char* name;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Row rows[] = {
      {"xdg set", "/srv/data", "/srv/data/vroomball"},
      {"xdg unset", std::nullopt, "/home/ann/.local/share/vroomball"},
      {"xdg empty", "", "/home/ann/.local/share/vroomball"},
      {"xdg relative is ignored", "relative/data", "/home/ann/.local/share/vroomball"},
  };
  ScopedEnv home("HOME", "/home/ann");
  for (const Row& row : rows) {
    ScopedEnv xdg("XDG_DATA_HOME", row.xdg);
    EXPECT_EQ(FileLocations::userDir(), row.expected) << row.name;
    EXPECT_EQ(PreferenceStore::DefaultPath(), row.expected + "/prefs.db") << row.name;
  }
}

TEST_F(FileLocationsTest, DataDirIsTheEnvironmentsElseDataBesideTheExecutable) {
  {
    ScopedEnv data("VB_DATA_DIR", "/opt/vroomball/data");
    EXPECT_EQ(FileLocations::dataDir(), "/opt/vroomball/data");
  }
  ScopedEnv data("VB_DATA_DIR", std::nullopt);
  EXPECT_EQ(FileLocations::dataDir(), (fs::canonical("/proc/self/exe").parent_path() / "data").string());
}

TEST_F(FileLocationsTest, DataDirBesidePrefersTheBuildTreesThenTheInstalledFolder) {
  struct Row {
    const char* name;
    bool dataBeside;
    bool installed;
    const char* expected;
  };
  const Row rows[] = {
      {"build tree", true, false, "prefix/bin/data"},
      {"installed", false, true, "prefix/share/vroomball"},
      {"both: the one beside wins", true, true, "prefix/bin/data"},
      {"neither: beside, for the error to name", false, false, "prefix/bin/data"},
  };
  for (const Row& row : rows) {
    test::TempFolder folder;
    fs::create_directories(folder.File("prefix/bin"));
    if (row.dataBeside) fs::create_directories(folder.File("prefix/bin/data"));
    if (row.installed) fs::create_directories(folder.File("prefix/share/vroomball"));
    EXPECT_EQ(FileLocations::DataDirBeside(folder.File("prefix/bin")), folder.File(row.expected)) << row.name;
  }
  test::TempFolder folder;
  fs::create_directories(folder.File("prefix/bin"));
  std::ofstream(folder.File("prefix/bin/data")) << "a file, not a folder";
  fs::create_directories(folder.File("prefix/share/vroomball"));
  EXPECT_EQ(FileLocations::DataDirBeside(folder.File("prefix/bin")), folder.File("prefix/share/vroomball"));
}

TEST_F(FileLocationsTest, OverridesWinOverTheEnvironmentUntilCleared) {
  ScopedEnv data("VB_DATA_DIR", "/env/data");
  ScopedEnv xdg("XDG_DATA_HOME", "/env/xdg");
  FileLocations::SetDataDir("/cli/data");
  FileLocations::SetUserDir("/cli/user");
  EXPECT_EQ(FileLocations::dataDir(), "/cli/data");
  EXPECT_EQ(FileLocations::userDir(), "/cli/user");
  EXPECT_EQ(PreferenceStore::DefaultPath(), "/cli/user/prefs.db");
  FileLocations::SetDataDir("");
  FileLocations::SetUserDir("");
  EXPECT_EQ(FileLocations::dataDir(), "/env/data");
  EXPECT_EQ(FileLocations::userDir(), "/env/xdg/vroomball");
}

TEST_F(FileLocationsTest, UserDirProblemCreatesParentsOrSaysWhyNot) {
  test::TempFolder folder;
  FileLocations::SetUserDir(folder.File("a/b/vroomball"));
  EXPECT_EQ(FileLocations::UserDirProblem(), "");
  EXPECT_TRUE(fs::is_directory(folder.File("a/b/vroomball")));
  EXPECT_EQ(FileLocations::UserDirProblem(), "") << "an existing folder is fine";

  std::ofstream(folder.File("plain")) << "x";
  FileLocations::SetUserDir(folder.File("plain/vroomball"));
  EXPECT_NE(FileLocations::UserDirProblem().find(folder.File("plain/vroomball")), std::string::npos);
}

TEST_F(FileLocationsTest, JoinPutsOneSeparatorBetweenParts) {
  EXPECT_EQ(FileLocations::Join("/a", "b.json"), "/a/b.json");
  EXPECT_EQ(FileLocations::Join("/a/", "b.json"), "/a/b.json");
  EXPECT_EQ(FileLocations::Join("/a", "/abs"), "/abs");
}

} // namespace
} // namespace vb
