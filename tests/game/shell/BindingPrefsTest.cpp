#include "game/shell/BindingPrefs.h"

#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tovi {
namespace {

constexpr int SCANCODE_J = 13, SCANCODE_W = 26, SCANCODE_F1 = 58; // SDL's scancodes

/// A real preference file, opened again as a new start of the game would.
class BindingPrefsTest : public ::testing::Test {
protected:
  BindingPrefsTest() { Reopen(); }
  ~BindingPrefsTest() override {
    vb::Prefs::Install(nullptr);
    vb::InputBindings::current() = vb::InputBindings::Defaults();
  }
  void Reopen() {
    vb::Prefs::Install(nullptr);
    store = std::make_unique<vb::PreferenceStore>();
    store->Open(folder.File("prefs.db"));
    vb::Prefs::Install(store.get());
    vb::InputBindings::current() = vb::InputBindings::Defaults(); // what a new process starts with
  }

  vb::test::TempFolder folder;
  std::unique_ptr<vb::PreferenceStore> store;
};

TEST_F(BindingPrefsTest, ARebindingHoldsAfterARestartAndATakenKeyIsRefused) {
  vb::InputBindings& bindings = vb::InputBindings::current();
  ASSERT_EQ(bindings.BindKey(vb::InputAction::BallCam, 1, SCANCODE_J), vb::InputBindings::Refusal::None);
  vb::InputAction holder = vb::InputAction::BallCam;
  EXPECT_EQ(bindings.BindKey(vb::InputAction::Pause, 1, SCANCODE_W, &holder), vb::InputBindings::Refusal::Taken);
  EXPECT_EQ(holder, vb::InputAction::Up);
  ASSERT_EQ(bindings.BindKey(vb::InputAction::Pause, 0, SCANCODE_F1), vb::InputBindings::Refusal::None);
  BindingPrefs::Store();
  const vb::InputBindings stored = bindings;

  Reopen();
  EXPECT_EQ(vb::InputBindings::current(), vb::InputBindings::Defaults());
  BindingPrefs::Restore();
  EXPECT_EQ(vb::InputBindings::current(), stored);
  EXPECT_EQ(vb::InputBindings::current().ActionOfKey(SCANCODE_J), vb::InputAction::BallCam);

  BindingPrefs::ResetToDefaults();
  Reopen();
  BindingPrefs::Restore();
  EXPECT_EQ(vb::InputBindings::current(), vb::InputBindings::Defaults());
}

TEST_F(BindingPrefsTest, ABadStoredEntryIsLoggedAndKeepsItsDefault) {
  vb::Prefs::SetString(BindingPrefs::KEY, "up=garbage ball_cam=13,-1,2");
  vb::Prefs::Save();
  Reopen();
  vb::LogCapture log;
  BindingPrefs::Restore();
  EXPECT_TRUE(log.Contains("could not be used"));
  EXPECT_EQ(vb::InputBindings::current().ActionOfKey(SCANCODE_W), vb::InputAction::Up) << "up keeps its default";
  EXPECT_EQ(vb::InputBindings::current().ActionOfKey(SCANCODE_J), vb::InputAction::BallCam);
}

} // namespace
} // namespace Tovi
