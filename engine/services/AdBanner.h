#pragma once

#include "engine/services/AdHandle.h"

namespace vb {

/// Banner sizes the network serves.
enum class AdSize { Banner }; ///< the standard strip
/// Where a banner sits.
enum class AdPosition { Bottom, Top };

/// A banner: a strip along one edge of the screen, shown once loaded while it is not hidden.
class AdBanner final : public AdHandle {
public:
  /// Made by AdNetwork::CreateBannerView.
  AdBanner(AdNetwork& network, std::string unitId, AdSize size, AdPosition position)
      : AdHandle(network, AdFormat::Banner, std::move(unitId)),
        _size(size),
        _position(position) {}

  /// Puts the banner on screen (as soon as it has loaded).
  void Show() { _visible = true; }
  /// Takes the banner off the screen.
  void Hide() { _visible = false; }
  /// True while shown (not hidden), whether or not it has loaded yet.
  bool isVisible() const { return _visible; }
  AdSize size() const { return _size; }
  AdPosition position() const { return _position; }

private:
  const AdSize _size;
  const AdPosition _position;
  bool _visible = false;
};

} // namespace vb
