#include "engine/services/AdHandle.h"

#include "engine/services/AdNetwork.h"

namespace vb {

AdHandle::AdHandle(AdNetwork& network, AdFormat format, std::string unitId)
    : _network(&network),
      _format(format),
      _unitId(std::move(unitId)) {}

void AdHandle::LoadAd(const AdRequest& request) {
  if (!_network || _state == State::Destroyed || _state == State::Showing) return;
  _request = request;
  _network->StartLoad(*this);
}

void AdHandle::Destroy() {
  if (_network) _network->Forget(*this);
  _state = State::Destroyed;
}

} // namespace vb
