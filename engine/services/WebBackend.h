#pragma once

// The platform's web worker: a thread driving libcurl on the desktop, the browser's fetch on the web.
#ifdef __EMSCRIPTEN__
#include "engine/services/WebFetchWorker.h"
#else
#include "engine/services/WebWorker.h"
#endif

namespace vb {

#ifdef __EMSCRIPTEN__
/// The worker web requests go through.
using WebBackend = WebFetchWorker;
#else
/// The worker web requests go through.
using WebBackend = WebWorker;
#endif

} // namespace vb
