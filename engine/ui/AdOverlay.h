#pragma once

#include "engine/core/Ref.h"
#include "engine/services/AdPresenter.h"

#include <string>

namespace vb {

class Button;
class Canvas;
class Entity;
class Image;
class Label;

/// Draws the simulated ad network's adverts over everything else in the window: the banner strip and the
/// full-screen interstitial and rewarded adverts with their countdown and close button. While a full-screen
/// advert shows it takes all input: the pointer meets its backdrop, Esc, Enter and pad B close it when
/// closing is allowed, and no navigation or typing reaches what lies behind. Builds its canvas (which
/// survives scene loads) when it first has something to show, and again if the canvas was destroyed.
class AdOverlay final : public AdPresenter {
public:
  /// The overlay's canvas sorting order: above every canvas of the game.
  static constexpr int SORTING_ORDER = 30000;

  /// Shows `screen` and, for a full-screen advert, takes this frame's interface input.
  void Present(const AdScreen& screen) override;

  /// The root entity of the overlay, or null before it was built.
  Entity* root() const;
  /// The close button of the full-screen advert, or null before the overlay was built.
  Button* closeButton() const;

private:
  void Build();
  void TakeInput(const AdScreen& screen);
  void ShowBanner(const AdScreen& screen);
  void ShowFullScreen(const AdScreen& screen);
  static void SetText(Label& label, const std::string& text);

  Ref<Canvas> _canvas;
  Ref<Entity> _banner;
  Ref<Label> _bannerText;
  Ref<Entity> _fullScreen;
  Ref<Image> _backdrop;
  Ref<Label> _title;
  Ref<Label> _body;
  Ref<Label> _countdown;
  Ref<Image> _progress;
  Ref<Button> _closeButton;
  Ref<Label> _closeLabel;
};

} // namespace vb
