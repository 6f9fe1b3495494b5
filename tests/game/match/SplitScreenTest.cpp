#include "game/match/SplitScreen.h"

#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Tovi::eSplitScreen;
using Tovi::SplitScreen;

/// An empty preference store in a temporary file, installed while it lives.
struct FreshPrefs {
  FreshPrefs() {
    std::filesystem::remove(path);
    store.Open(path);
    previous = vb::Prefs::Install(&store);
  }
  ~FreshPrefs() {
    vb::Prefs::Install(previous);
    store.Close();
    std::filesystem::remove(path);
  }
  std::string path =
      (std::filesystem::temp_directory_path() / ("vb-split-screen-prefs-" + std::to_string(::getpid()) + ".db")).string();
  vb::PreferenceStore store;
  vb::PreferenceStore* previous = nullptr;
};

TEST(SplitScreen, SideBySideViewsKeep16To9InTheirHalvesAndStackedOnesShareTheHeight) {
  struct Row {
    eSplitScreen layout;
    int width, height;
    float band = 0; ///< pixels asked for between stacked views
  };
  const Row rows[] = {
      {eSplitScreen::SideBySide, 1280, 720},  // bars above and below
      {eSplitScreen::SideBySide, 2560, 720},  // 32:9: each half just holds 16:9
      {eSplitScreen::SideBySide, 3840, 720},  // wider still: bars at the sides of each view
      {eSplitScreen::SideBySide, 1024, 1280}, // portrait
      {eSplitScreen::Stacked, 1280, 720},     {eSplitScreen::Stacked, 1920, 1200},
      {eSplitScreen::Stacked, 1280, 720, 72}, // room for the score panel between the views
      {eSplitScreen::Stacked, 1280, 720, 2},  // never thinner than the line
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << SplitScreen::TextKey(row.layout) << " " << row.width << "x" << row.height);
    const auto [first, second] = SplitScreen::ViewRects(row.layout, row.width, row.height, row.band);
    const float w = static_cast<float>(row.width), h = static_cast<float>(row.height);
    for (const vb::Rect& view : {first, second}) {
      EXPECT_GE(view.x, 0);
      EXPECT_GE(view.y, 0);
      EXPECT_LE(view.xMax(), 1 + 1e-6f);
      EXPECT_LE(view.yMax(), 1 + 1e-6f);
    }
    EXPECT_FALSE(first.Overlaps(second));
    EXPECT_NEAR(first.width * first.height, second.width * second.height, 1e-6f) << "the players' views are alike";
    if (row.layout == eSplitScreen::SideBySide) {
      EXPECT_NEAR(first.width * w / (first.height * h), SplitScreen::VIEW_ASPECT, 1e-3f);
      EXPECT_LT(first.xMax(), second.x) << "player one on the left, a line between";
      EXPECT_NEAR(first.y + first.height * 0.5f, 0.5f, 1e-6f) << "in the middle of the height";
      EXPECT_NEAR(second.xMax() - 0.5f, 0.5f - first.x, 1e-6f) << "each in the middle of its half";
      EXPECT_TRUE(first.width * w >= 0.5f * w - SplitScreen::DIVIDER_PIXELS - 1 || first.height >= 1 - 1e-6f)
          << "as large as its half lets it be";
    } else {
      EXPECT_FLOAT_EQ(first.width, 1);
      EXPECT_FLOAT_EQ(first.yMax(), 1) << "player one on top";
      EXPECT_FLOAT_EQ(second.y, 0);
      EXPECT_NEAR((first.y - second.yMax()) * h, std::max(row.band, SplitScreen::DIVIDER_PIXELS), 1e-3f);
    }
  }
  const auto [whole, none] = SplitScreen::ViewRects(eSplitScreen::Off, 1280, 720);
  EXPECT_EQ(whole, vb::Rect(0, 0, 1, 1));
  EXPECT_EQ(none.width * none.height, 0);
}

TEST(SplitScreen, TheStoredSettingReadsBackAndADamagedOneIsOffWithALogLine) {
  struct Row {
    int stored; ///< -100: none stored
    eSplitScreen read;
    bool logged;
  };
  const Row rows[] = {
      {-100, eSplitScreen::Off, false},  {0, eSplitScreen::Off, false}, {1, eSplitScreen::SideBySide, false},
      {2, eSplitScreen::Stacked, false}, {3, eSplitScreen::Off, true},  {-1, eSplitScreen::Off, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    FreshPrefs prefs;
    if (row.stored != -100) vb::Prefs::SetInt(SplitScreen::KEY, row.stored);
    vb::LogCapture log;
    EXPECT_EQ(SplitScreen::Stored(), row.read);
    EXPECT_EQ(log.Contains("split-screen"), row.logged);
  }
  FreshPrefs prefs;
  for (eSplitScreen layout = eSplitScreen::Off;;) {
    layout = SplitScreen::Next(layout);
    SplitScreen::Store(layout);
    EXPECT_EQ(SplitScreen::Stored(), layout) << "stored at each step";
    if (layout == eSplitScreen::Off) break;
  }
}

} // namespace
