#include "engine/services/AdFullScreen.h"

#include "engine/services/AdNetwork.h"

namespace vb {

void AdFullScreen::Show() {
  if (network() && IsLoaded()) network()->StartShow(*this);
}

} // namespace vb
