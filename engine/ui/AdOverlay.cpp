#include "engine/ui/AdOverlay.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/input/UiInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace vb {
namespace {

// The network's own test-advert look: a dark card with a loud yellow "test" badge, so nobody mistakes it
// for the game's screens or for a live advert.
constexpr Color SHADE{0.03f, 0.03f, 0.08f, 0.96f};
constexpr Color INTERSTITIAL_CARD{0.16f, 0.10f, 0.36f, 1};
constexpr Color REWARDED_CARD{0.04f, 0.30f, 0.32f, 1};
constexpr Color BANNER_FACE{0.97f, 0.97f, 0.99f, 1};
constexpr Color BADGE{1.0f, 0.82f, 0.15f, 1};
constexpr Color INK{0.10f, 0.10f, 0.16f, 1};
constexpr Color CLOSE_FACE{0.95f, 0.95f, 1.0f, 1};
constexpr Color PROGRESS{1.0f, 0.82f, 0.15f, 1};
constexpr Color TRACK{1, 1, 1, 0.18f};

// The standard 320 x 50 banner at 2.4 canvas units per point: readable, and it leaves the menu's
// bottom row of buttons clear on a 16:9 screen.
constexpr Vec2 BANNER_SIZE{768, 120};

struct Place {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 position;
  Vec2 size;
};

Entity& Child(Entity& parent, const char* name, const Place& place) {
  Entity& entity = Entity::Create(name, &parent.transform());
  RectTransform::On(entity).Place(place.anchorMin, place.anchorMax, place.position, place.size, {0.5f, 0.5f});
  return entity;
}

Image& Panel(Entity& parent, const char* name, const Place& place, const Color& color) {
  Image& image = Child(parent, name, place).AddComponent<Image>();
  image.SetColor(color);
  return image;
}

Label& Text(Entity& parent, const char* name, const Place& place, const std::string& text, float size, const Color& color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
  Label& label = Child(parent, name, place).AddComponent<Label>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  label.SetRaycastTarget(false);
  return label;
}

void Badge(Entity& parent, const Place& place, float fontSize) {
  Entity& badge = Panel(parent, "TestBadge", place, BADGE).entity();
  Text(badge, "Text", {{0, 0}, {1, 1}, {}, {}}, "TEST AD", fontSize, INK);
}

int WholeSecondsLeft(double seconds) { return static_cast<int>(std::ceil(seconds - 1e-9)); }

} // namespace

Entity* AdOverlay::root() const { return _canvas ? &_canvas->entity() : nullptr; }

Button* AdOverlay::closeButton() const { return _closeButton.get(); }

void AdOverlay::Present(const AdScreen& screen) {
  const bool wanted = screen.bannerShown || screen.fullScreen != AdScreen::FullScreen::None;
  if (!_canvas && (!wanted || !World::Exists())) return;
  TakeInput(screen);
  if (!_canvas) Build();
  ShowBanner(screen);
  ShowFullScreen(screen);
}

void AdOverlay::TakeInput(const AdScreen& screen) {
  if (screen.fullScreen == AdScreen::FullScreen::None) return;
  UiInput& input = UiInput::current();
  // Closing goes through the network, which changes `screen` before it is drawn below.
  if ((input.cancel || input.submit) && screen.canClose && requestClose) requestClose();
  input.navigateX = input.navigateY = input.focusStep = 0;
  input.submit = input.cancel = input.endEdit = false;
  input.typedText.clear();
  input.backspaces = 0;
}

void AdOverlay::Build() {
  Entity& root = Entity::Create("AdOverlay");
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.SetReferenceResolution({1920, 1080});
  canvas.SetMatchWidthOrHeight(0.5f);
  canvas.SetSortingOrder(SORTING_ORDER);
  root.DontDestroyOnLoad();
  _canvas = canvas;

  Image& banner = Panel(root, "Banner", {{0.5f, 0}, {0.5f, 0}, {0, BANNER_SIZE.y / 2}, BANNER_SIZE}, BANNER_FACE);
  _banner = banner.entity();
  Badge(banner.entity(), {{0, 0.5f}, {0, 0.5f}, {90, 0}, {150, 56}}, 28);
  _bannerText = Text(banner.entity(), "Text", {{0, 0}, {1, 1}, {90, 0}, {-210, 0}}, "", 32, INK);
  Panel(banner.entity(), "Edge", {{0, 1}, {1, 1}, {0, -3}, {0, 6}}, BADGE);

  Image& backdrop = Panel(root, "FullScreen", {{0, 0}, {1, 1}, {}, {}}, SHADE);
  _fullScreen = backdrop.entity();
  // Stretched with a margin, so the card fits a window of any shape.
  _backdrop = Panel(backdrop.entity(), "Card", {{0.08f, 0.1f}, {0.92f, 0.9f}, {}, {}}, INTERSTITIAL_CARD);
  Entity& card = _backdrop->entity();
  Badge(card, {{0, 1}, {0, 1}, {140, -70}, {220, 80}}, 40);
  _title = Text(card, "Title", {{0, 0.5f}, {1, 0.5f}, {0, 200}, {-160, 220}}, "", 84, Color::white(),
                TextAnchor::LowerCenter); // a title that wraps grows upwards, clear of the text below
  _body =
      Text(card, "Body", {{0, 0.5f}, {1, 0.5f}, {0, -60}, {-200, 200}}, "", 44, Color(1, 1, 1, 0.85f), TextAnchor::UpperCenter);
  _countdown = Text(card, "Countdown", {{0, 0}, {1, 0}, {0, 190}, {-200, 80}}, "", 52, BADGE);
  Panel(card, "Track", {{0, 0}, {1, 0}, {0, 90}, {-200, 26}}, TRACK);
  _progress = Panel(card, "Progress", {{0, 0}, {1, 0}, {0, 90}, {-200, 26}}, PROGRESS);
  _progress->SetFillMethod(FillMethod::Horizontal);
  Entity& close = Panel(card, "Close", {{1, 1}, {1, 1}, {-170, -70}, {280, 100}}, CLOSE_FACE).entity();
  _closeButton = close.AddComponent<Button>();
  _closeLabel = Text(close, "Text", {{0, 0}, {1, 1}, {}, {}}, "", 42, INK);
  _closeButton->onClick().AddListener([this] {
    if (requestClose) requestClose();
  });
}

void AdOverlay::SetText(Label& label, const std::string& text) {
  if (label.text() != text) label.SetText(text);
}

void AdOverlay::ShowBanner(const AdScreen& screen) {
  if (!_banner) return;
  _banner->SetActive(screen.bannerShown);
  if (!screen.bannerShown) return;
  RectTransform& rect = RectTransform::On(*_banner);
  const float edge = screen.bannerAtTop ? 1.0f : 0.0f;
  const float offset = BANNER_SIZE.y / 2;
  rect.Place({0.5f, edge}, {0.5f, edge}, {0, screen.bannerAtTop ? -offset : offset}, BANNER_SIZE, {0.5f, 0.5f});
  SetText(*_bannerText, "Test banner advert\n<size=24><color=#5A5D73>from the simulated ad network</color></size>");
}

void AdOverlay::ShowFullScreen(const AdScreen& screen) {
  if (!_fullScreen) return;
  const bool shown = screen.fullScreen != AdScreen::FullScreen::None;
  _fullScreen->SetActive(shown);
  if (!shown) return;
  const bool rewarded = screen.fullScreen == AdScreen::FullScreen::Rewarded;
  _backdrop->SetColor(rewarded ? REWARDED_CARD : INTERSTITIAL_CARD);
  SetText(*_title, rewarded ? "Test rewarded advert" : "Test interstitial advert");
  SetText(*_body, rewarded ? "Watch to the end to earn the reward.\nClosing early gives nothing."
                           : "This is a test advert of the simulated ad network.\nUnit: " + screen.fullScreenUnit);
  const int left = WholeSecondsLeft(screen.secondsLeft);
  std::string countdown;
  if (rewarded && screen.rewardEarned) {
    // Type before amount: reads right for any type and amount ("coins × 1").
    countdown =
        "Reward earned: " + screen.rewardType + " × " + std::to_string(static_cast<long long>(std::llround(screen.rewardAmount)));
  } else if (rewarded) {
    countdown = "Reward in " + std::to_string(left) + " s";
  } else if (!screen.canClose) {
    countdown = "You can close this advert in " + std::to_string(left) + " s";
  }
  SetText(*_countdown, countdown);
  _progress->SetFillAmount(screen.totalSeconds > 0 ? static_cast<float>(1 - screen.secondsLeft / screen.totalSeconds) : 1.0f);
  _closeButton->entity().SetActive(screen.canClose);
  SetText(*_closeLabel, rewarded && screen.rewardEarned ? "DONE ✓" : "CLOSE ✕");
}

} // namespace vb
