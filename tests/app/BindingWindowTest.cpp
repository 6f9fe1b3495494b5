#include "tests/app/MatchWorld.h"
#include "tests/app/WindowInput.h"
#include "tests/engine/render/WindowShot.h"

#include "engine/input/InputBindings.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Label.h"
#include "game/shell/BindingPrefs.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using vb::test::ClickButton;
using vb::test::MatchWorld;
using vb::test::TapKey;

/// The text of the shown label called `name` under the shown entity called `parent` (any, when empty).
std::string Shown(const std::string& name, const std::string& parent = "") {
  for (vb::Label* label : vb::World::Current().FindAll<vb::Label>()) {
    const vb::Transform* above = label->transform().parent();
    if (label->entity().name() == name && label->entity().activeInHierarchy() &&
        (parent.empty() || (above && above->entity().name() == parent)))
      return label->text();
  }
  return "<none>";
}

// Through the real menu in a window, with the mouse and real key events: the settings, the controls pop-up,
// a bind button, then the new key.
TEST(BindingWindow, ABindButtonTakesTheNextKeyShowsAndStoresItAndATakenKeyIsRefusedWithAMessage) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  MatchWorld run(3, true);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  run.RunFor(0.5);
  ASSERT_TRUE(ClickButton(run, "Settings Button"));
  run.RunFor(0.5);
  ASSERT_TRUE(ClickButton(run, "Controls")) << "the settings panel shows its Controls button";
  run.RunFor(0.5);
  ASSERT_EQ(Shown("Key", "Bind up 0"), "Up") << "the default key cap";

  ASSERT_TRUE(ClickButton(run, "Bind up 0"));
  EXPECT_EQ(Shown("Message"), "Press a key (Escape: keep the old one)");
  TapKey(run, SDL_SCANCODE_I);
  run.RunFor(0.1);
  EXPECT_EQ(Shown("Key", "Bind up 0"), "I") << "the new key is shown";
  EXPECT_EQ(Shown("Message"), "");
  EXPECT_EQ(vb::InputBindings::current().key(vb::InputAction::Up, 0), SDL_SCANCODE_I);
  EXPECT_NE(vb::Prefs::GetString(Tovi::BindingPrefs::KEY).find("up=" + std::to_string(SDL_SCANCODE_I) + ","), std::string::npos)
      << "and stored";

  // W still steers up from the second slot: refused for down, which keeps its key and goes on listening.
  ASSERT_TRUE(ClickButton(run, "Bind down 0"));
  TapKey(run, SDL_SCANCODE_W);
  run.RunFor(0.1);
  EXPECT_EQ(Shown("Message"), "W is already UP. Choose another key.");
  EXPECT_EQ(vb::InputBindings::current().key(vb::InputAction::Down, 0), SDL_SCANCODE_DOWN);
  EXPECT_EQ(Shown("Key", "Bind down 0"), "Down");
  vb::test::ShootFrames(run.world(), run.render(), "bindings", "key-taken", 1, MatchWorld::FRAME);
  TapKey(run, SDL_SCANCODE_K);
  run.RunFor(0.1);
  EXPECT_EQ(Shown("Key", "Bind down 0"), "K") << "another key is taken";

  // A new run of the game reads the bindings back.
  vb::InputBindings::current() = vb::InputBindings::Defaults();
  run.Restart(3);
  ASSERT_TRUE(run.RunUntilMenu());
  EXPECT_EQ(vb::InputBindings::current().key(vb::InputAction::Up, 0), SDL_SCANCODE_I);
  EXPECT_EQ(vb::InputBindings::current().key(vb::InputAction::Down, 0), SDL_SCANCODE_K);
}

} // namespace
