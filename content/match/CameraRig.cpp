#include "content/match/CameraRig.h"

namespace CameraRig {

Parts Build() { return {}; }

} // namespace CameraRig
