/*
 * Runs the game's boot and game scenes without a window and checks that an interstitial over the
 * menu takes the player's input until it is closed. The fixture wires the ad network to its
 * overlay, adds the systems to the world and loads scene 0; the test then drives everything
 * through the shared UiInput, one frame at a time. Results are read from the ad manager's state
 * and from captured log lines, since the Play button's effect shows up there as a HideBannerAd()
 * message.
 */
#include "content/AdContent.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/UiInput.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/AdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdManager.h"
#include "game/shell/Game.h"
#include "tests/game/text/TextTestSupport.h"

#include <gtest/gtest.h>

namespace {

/// The real boot and game scenes, headless, with the simulated ad network drawn over the menu and told
/// to show an interstitial as soon as one has loaded.
struct AdMenuRun {
  Tovi::test::TextTestEnv env{VB_CONTENT_DATA_DIR};
  std::unique_ptr<vb::AudioSystem> audio = vb::AudioSystem::Create(vb::AudioMode::Silent);
  vb::AdOverlay overlay;
  vb::AdNetwork network;
  Tovi::test::TextWorld world;
  vb::UiSystem ui;

  AdMenuRun() {
    network.SetPresenter(&overlay);
    world.AddSystem(network);
    world.AddSystem(ui);
    world.AddSystem(*audio);
    AdContent::Configure({.showAd = "interstitial", .houseAdsBase = ""});
    RegisterScenes(world.scenes());
    world.scenes().LoadSceneAsync(0);
  }
  // Undoes the setup before the members are destroyed. `ui` is declared after `world` and so is
  // destroyed first; it has to leave the world while both still exist.
  ~AdMenuRun() {
    AdContent::Configure({});
    network.SetPresenter(nullptr);
    world.RemoveSystem(*audio);
    world.RemoveSystem(ui);
    world.RemoveSystem(network);
  }
  void Frame() {
    world.RunFrame(0.02);
    // Comes after the world's frame, so input a test sets before calling Frame() is still there
    // for that frame to read.
    vb::UiInput::current().BeginFrame();
  }
  bool RunUntil(const std::function<bool()>& done) { return Tovi::test::RunUntil(world, done, 2000); }
  vb::Button* PlayButton() {
    for (vb::Scene* scene : world.scenes().loadedScenes())
      for (const auto& entity : scene->entities())
        if (entity->name() == "Play Button") return entity->GetComponent<vb::Button>();
    return nullptr;
  }
  /// Presses and releases the pointer over the middle of a button, as a player's click.
  void ClickOn(vb::Button& button) {
    vb::Vec3 corners[4];
    vb::RectTransform::On(button.entity()).GetWorldCorners(corners);
    vb::UiInput& input = vb::UiInput::current();
    // Corners 0 and 2 lie diagonally opposite, so their average is the button's centre.
    input.pointerPosition = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    input.pointerDown = input.pointerPressed = true;
    Frame();
    input.pointerDown = false;
    input.pointerReleased = true;
    Frame();
  }
};

TEST(AdMenuScene, AnInterstitialOverTheMenuKeepsThePlayButtonFromBeingPressedUntilItCloses) {
  AdMenuRun run;
  ASSERT_TRUE(run.RunUntil([&] { return run.world.scenes().activeScene().name() == "Game"; }));
  ASSERT_TRUE(run.RunUntil([] { return Tovi::Game::adManager().isInterstitialShowing(); }));
  vb::Button* play = run.PlayButton();
  ASSERT_NE(play, nullptr);

  // One capture serves the whole test: "HideBannerAd()" is absent at the first check, so finding
  // it at the end proves the last click caused it.
  vb::LogCapture capture;
  run.ClickOn(*play);
  vb::UiInput::current().submit = true;
  run.Frame();
  EXPECT_FALSE(capture.Contains("HideBannerAd()")) << "the click and Enter stop at the advert";
  EXPECT_TRUE(Tovi::Game::adManager().isInterstitialShowing());

  // 260 frames of 0.02 s are 5.2 s, enough to outlast the countdown before Esc is tried.
  for (int frame = 0; frame < 260; ++frame) run.Frame();
  vb::UiInput::current().cancel = true;
  run.Frame();
  run.Frame();
  EXPECT_FALSE(Tovi::Game::adManager().isInterstitialShowing()) << "Esc closes it once the countdown is over";
  EXPECT_TRUE(capture.Contains("HandleInterstitialClosed event received"));

  run.ClickOn(*play);
  EXPECT_TRUE(capture.Contains("HideBannerAd()")) << "the match starts from the same button once the advert is gone";
}

} // namespace
