#include "engine/core/Ref.h"

namespace vb {

thread_local RefCapture* RefCapture::_active = nullptr;

RefCapture::RefCapture() : _previous(_active) { _active = this; }

RefCapture::~RefCapture() { _active = _previous; }

} // namespace vb
