#include "game/shell/GraphicsSetting.h"

#include "engine/core/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tovi {
namespace {

/// A real preference file and a render system for the setting to act on.
class GraphicsSettingTest : public ::testing::Test {
protected:
  GraphicsSettingTest() { Reopen(); }
  ~GraphicsSettingTest() override { vb::Prefs::Install(nullptr); }

  /// Closes the store and opens the file again, as a new start of the game.
  void Reopen() {
    vb::Prefs::Install(nullptr);
    store = std::make_unique<vb::PreferenceStore>();
    store->Open(folder.File("prefs.db"));
    vb::Prefs::Install(store.get());
  }

  vb::test::TempFolder folder;
  std::unique_ptr<vb::PreferenceStore> store;
  vb::RenderSystem render{std::make_unique<vb::NullRenderBackend>()};
};

TEST_F(GraphicsSettingTest, AChoiceIsStoredAcrossStartsAndPutIntoEffect) {
  struct Row {
    GraphicsChoice choice;
    vb::RenderQuality level;
    bool choosing;
  };
  const Row rows[] = {
      {GraphicsChoice::Low, vb::RenderQuality::Low, false},
      {GraphicsChoice::High, vb::RenderQuality::High, false},
      {GraphicsChoice::Auto, vb::RenderQuality::High, true},
      {GraphicsChoice::Medium, vb::RenderQuality::Medium, false},
  };
  for (const Row& row : rows) {
    GraphicsSetting::Choose(row.choice);
    EXPECT_EQ(render.quality(), row.level);
    EXPECT_EQ(render.choosingQuality(), row.choosing);
    Reopen();
    EXPECT_EQ(GraphicsSetting::Stored(), row.choice) << GraphicsSetting::TextKey(row.choice);
  }
}

TEST_F(GraphicsSettingTest, NothingOrAnUnknownValueStoredMeansAutoWithALogLine) {
  vb::LogCapture log;
  EXPECT_EQ(GraphicsSetting::Stored(), GraphicsChoice::Auto);
  EXPECT_TRUE(log.lines().empty()) << "nothing stored is no fault";
  for (int stored : {4, -1, 99}) {
    vb::Prefs::SetInt(GraphicsSetting::KEY, stored);
    EXPECT_EQ(GraphicsSetting::Stored(), GraphicsChoice::Auto) << stored;
    EXPECT_TRUE(log.Contains("unknown stored graphics choice " + std::to_string(stored))) << stored;
  }
}

TEST_F(GraphicsSettingTest, TheButtonStepsThroughEveryChoiceAndBack) {
  GraphicsChoice choice = GraphicsChoice::Auto;
  std::vector<std::string> keys;
  for (int i = 0; i < 4; ++i) keys.emplace_back(GraphicsSetting::TextKey(choice = GraphicsSetting::Next(choice)));
  EXPECT_EQ(keys, (std::vector<std::string>{"GRAPHICS_LOW", "GRAPHICS_MEDIUM", "GRAPHICS_HIGH", "GRAPHICS_AUTO"}));
}

} // namespace
} // namespace Tovi
