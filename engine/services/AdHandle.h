#pragma once

#include "engine/services/AdRequest.h"
#include "engine/services/Signal.h"

#include <memory>
#include <string>

namespace vb {

class AdNetwork;

/// The three kinds of advert.
enum class AdFormat { Banner, Interstitial, Rewarded };

/// One advert of the simulated ad network for one unit identifier. Made by the network (Create... calls);
/// the holder keeps the shared pointer, and the advert is gone for the network once it is destroyed or
/// dropped. Its events are raised on the main thread, in the input phase of a frame after the cause.
class AdHandle : public std::enable_shared_from_this<AdHandle> {
public:
  /// Where an advert is in its life.
  enum class State { New, Loading, Loaded, Failed, Showing, Used, Destroyed };

  AdHandle(const AdHandle&) = delete;
  AdHandle& operator=(const AdHandle&) = delete;
  virtual ~AdHandle() = default;

  /// Banner, interstitial or rewarded.
  AdFormat format() const { return _format; }
  /// The unit it was made for.
  const std::string& unitId() const { return _unitId; }
  /// The request of the last load.
  const AdRequest& request() const { return _request; }
  /// Where it is in its life.
  State state() const { return _state; }

  /// Loads an advert: onAdLoaded or onAdFailedToLoad follows once the network's load delay has passed.
  void LoadAd(const AdRequest& request);
  /// True once an advert is ready to show (and until it is shown or destroyed).
  bool IsLoaded() const { return _state == State::Loaded; }
  /// Releases the advert: it leaves the screen, raises nothing more and cannot be loaded again.
  void Destroy();

  /// An advert arrived.
  Signal<> onAdLoaded;
  /// No advert came; the text says why.
  Signal<const std::string&> onAdFailedToLoad;

protected:
  AdHandle(AdNetwork& network, AdFormat format, std::string unitId);
  /// The network it belongs to, or null once the network is gone.
  AdNetwork* network() const { return _network; }

private:
  friend class AdNetwork;

  AdNetwork* _network;
  const AdFormat _format;
  const std::string _unitId;
  AdRequest _request;
  State _state = State::New;
  double _loadsAt = 0;    ///< network time at which a load ends
  double _shownAt = 0;    ///< network time at which a full-screen advert went up
  bool _rewarded = false; ///< a rewarded advert has raised its reward
};

} // namespace vb
