#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/input/UiInput.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/AdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace vb {
namespace {

using PixelTest = std::function<bool(int r, int g, int b)>;

/// The share of pixels in a screen rectangle (origin lower-left) that pass a colour test.
double ShareIn(const PixelImage& picture, int left, int bottom, int width, int height, const PixelTest& test) {
  int hits = 0, all = 0;
  for (int y = bottom; y < bottom + height; ++y)
    for (int x = left; x < left + width; ++x) {
      // Picture rows run from the top while y counts from the bottom, hence the flip: in a picture
      // 720 high, y = 10 reads row 709. The rectangle has to lie inside the picture, as nothing is
      // clamped here.
      const uint8_t* p = picture.At(x, picture.height - 1 - y);
      hits += test(p[0], p[1], p[2]) ? 1 : 0;
      ++all;
    }
  // An empty rectangle gives 0 and avoids a division by zero.
  return all ? static_cast<double>(hits) / all : 0;
}

// The menu button's colour {0.9, 0.1, 0.1} is about (230, 26, 26) in bytes, well inside these
// limits.
bool Red(int r, int g, int b) { return r > 180 && g < 80 && b < 80; }
bool NearWhite(int r, int g, int b) { return r > 215 && g > 215 && b > 215; }
bool Yellow(int r, int g, int b) { return r > 200 && g > 150 && b < 110; }
bool Purple(int r, int g, int b) { return b > r + 30 && r > g && b > 60 && b < 160; }
// The camera's green, about (26, 128, 51), fails this test because its blue is not more than 30
// above its red, so bare background does not count as the rewarded advert.
bool Teal(int r, int g, int b) { return g > r + 30 && b > r + 30 && g < 130; }

class AdOverlayWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Skipping returns from SetUp with `world` still null, which is why TearDown checks for it
    // before touching anything.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    window = Window::Open({"ad overlay test", 1280, 720, false, false});
    ASSERT_TRUE(window);
    auto backend = GlRenderBackend::Create(*window);
    ASSERT_TRUE(backend);
    render = std::make_unique<RenderSystem>(std::move(backend));
    ui = std::make_unique<UiSystem>(&render->overlay());
    world = std::make_unique<World>();
    // A short load delay lets the three frames of Run(0.3) cover a whole load.
    network.settings().loadDelaySeconds = 0.1;
    network.SetPresenter(&overlay);
    world->AddSystem(*window);
    world->AddSystem(network);
    world->AddSystem(*ui);
    world->AddSystem(*render);
    BuildGameBehind();
  }
  void TearDown() override {
    if (!world) return;
    network.SetPresenter(nullptr);
    // The world goes while the systems added to it are still alive; the fixture's other members
    // are destroyed only after TearDown.
    world.reset();
  }

  /// A camera and a red button in the middle of the screen, standing for the game's menu.
  void BuildGameBehind() {
    Entity& camera = Entity::Create("Camera");
    camera.AddComponent<Camera>().backgroundColor = {0.1f, 0.5f, 0.2f, 1};
    Entity& canvas = Entity::Create("Menu");
    canvas.AddComponent<Canvas>().SetReferenceResolution({1280, 720});
    Entity& button = Entity::Create("Play", &canvas.transform());
    // Centred at 600 by 300 on a 1280 by 720 canvas, the button spans x 340 to 940 and y 210 to
    // 510. The regions sampled for red, purple and teal, x 540 to 740 and y 300 to 420, lie wholly
    // inside it.
    RectTransform::On(button).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 300}, {0.5f, 0.5f});
    button.AddComponent<Image>().SetColor({0.9f, 0.1f, 0.1f, 1});
    button.AddComponent<Button>().onClick().AddListener([this] { ++playClicks; });
  }
  void Frame() {
    world->RunFrame(STEP);
    UiInput::current().BeginFrame();
  }
  void Run(double seconds) {
    // The small margin absorbs rounding in the running sum. Ten additions of 0.1 come to slightly
    // less than 1, so without it Run(1) would take an eleventh frame.
    for (double t = 0; t < seconds - 1e-9; t += STEP) Frame();
  }
  void Click(const Vec2& point) {
    UiInput& input = UiInput::current();
    input.pointerPosition = point;
    input.pointerDown = input.pointerPressed = true;
    Frame();
    // Set again so the release lands on the same point even if the frame in between changed the
    // pointer position.
    input.pointerPosition = point;
    input.pointerDown = false;
    input.pointerReleased = true;
    Frame();
  }
  PixelImage Shot() {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vb-ads-" + std::to_string(::getpid()) + ".png")).string();
    // The request is met by the frame that follows, so taking a picture also moves the world on by
    // one STEP. The process id in the file name keeps test processes running at the same time
    // apart.
    render->RequestScreenshot(path);
    Frame();
    PixelImage picture;
    EXPECT_TRUE(test::ReadPngRgb(path, picture));
    std::filesystem::remove(path);
    return picture;
  }
  // Needs an existing close button, so check CloseButtonShown() first.
  Vec2 CloseButtonCentre() const {
    Vec3 corners[4];
    RectTransform::On(overlay.closeButton()->entity()).GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  bool CloseButtonShown() const { return overlay.closeButton() && overlay.closeButton()->entity().activeInHierarchy(); }

  static constexpr double STEP = 0.1;
  static constexpr Vec2 MIDDLE{640, 360};
  std::unique_ptr<Window> window;
  std::unique_ptr<RenderSystem> render;
  std::unique_ptr<UiSystem> ui;
  AdOverlay overlay;
  AdNetwork network;
  std::unique_ptr<World> world;
  int playClicks = 0;
};

TEST_F(AdOverlayWindowTest, EachAdvertShowsOverTheGameAndAFullScreenOneTakesEveryClick) {
  auto banner = network.CreateBannerView(AdNetwork::TEST_BANNER_UNIT, AdSize::Banner, AdPosition::Bottom);
  banner->LoadAd({});
  banner->Show();
  Run(0.3);
  PixelImage picture = Shot();
  EXPECT_GT(ShareIn(picture, 400, 10, 480, 80, NearWhite), 0.5) << "the banner strip along the bottom";
  EXPECT_GT(ShareIn(picture, 330, 10, 1040 - 330, 90, Yellow), 0.02) << "its test badge";
  EXPECT_GT(ShareIn(picture, 540, 300, 200, 120, Red), 0.9) << "the game is still in view";
  Click(MIDDLE);
  EXPECT_EQ(playClicks, 1) << "a banner leaves the rest of the screen to the game";
  banner->Hide();

  auto interstitial = network.CreateInterstitialAd(AdNetwork::TEST_INTERSTITIAL_UNIT);
  interstitial->LoadAd({});
  Run(0.3);
  interstitial->Show();
  Run(0.3);
  picture = Shot();
  EXPECT_GT(ShareIn(picture, 540, 300, 200, 120, Purple), 0.9) << "the interstitial covers the game";
  // 0.001 of 1280 x 720 allows at most 921 stray red pixels.
  EXPECT_LT(ShareIn(picture, 0, 0, 1280, 720, Red), 0.001);
  EXPECT_FALSE(CloseButtonShown()) << "no close button during the countdown";
  Click(MIDDLE);
  UiInput::current().cancel = true;
  Frame();
  EXPECT_EQ(playClicks, 1) << "nothing behind a full-screen advert can be pressed";
  EXPECT_EQ(network.screen().fullScreen, AdScreen::FullScreen::Interstitial) << "Esc does not close it during the countdown";
  // The interstitial has been up for seven frames so far: three from Run, one for the picture, two
  // for the click and one for Esc. These 5 s bring it to about 5.7 s, past the countdown.
  Run(5);
  ASSERT_TRUE(CloseButtonShown());
  Click(CloseButtonCentre());
  Frame();
  EXPECT_EQ(network.screen().fullScreen, AdScreen::FullScreen::None);
  // Still 1, so the click on the close button did not also press the game's button.
  EXPECT_EQ(playClicks, 1);

  auto rewarded = network.CreateRewardedAd(AdNetwork::TEST_REWARDED_UNIT);
  rewarded->LoadAd({});
  Run(0.3);
  rewarded->Show();
  Run(0.3);
  picture = Shot();
  EXPECT_GT(ShareIn(picture, 540, 300, 200, 120, Teal), 0.9) << "the rewarded advert covers the game";
  EXPECT_TRUE(CloseButtonShown()) << "a rewarded advert can be closed from the start";
  Click(MIDDLE);
  EXPECT_EQ(playClicks, 1);
  Run(10);
  EXPECT_TRUE(network.screen().rewardEarned);
  EXPECT_NE(overlay.closeButton()->entity().GetComponentInChildren<Label>()->text().find("DONE"), std::string::npos);
  UiInput::current().submit = true;
  Frame();
  Frame();
  EXPECT_EQ(network.screen().fullScreen, AdScreen::FullScreen::None) << "Enter closes it once closing is allowed";
  Click(MIDDLE);
  EXPECT_EQ(playClicks, 2) << "the game takes clicks again";
}

} // namespace
} // namespace vb
