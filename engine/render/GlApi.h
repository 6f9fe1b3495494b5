#pragma once

// The OpenGL entry points and the context they need: OpenGL 3.3 core through libepoxy on the desktop,
// OpenGL ES 3.0 (WebGL 2) in the browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace vb {

/// The context version and whether it is OpenGL ES.
struct GlContextVersion {
  int major;
  int minor;
  bool es;
};

#ifdef __EMSCRIPTEN__
/// The context every window asks for.
inline constexpr GlContextVersion GL_CONTEXT_VERSION{3, 0, true};
/// The lines every shader starts with, which its own source leaves out.
inline constexpr const char* GLSL_PREAMBLE = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
/// The context every window asks for.
inline constexpr GlContextVersion GL_CONTEXT_VERSION{3, 3, false};
/// The lines every shader starts with, which its own source leaves out.
inline constexpr const char* GLSL_PREAMBLE = "#version 330 core\n";
#endif

} // namespace vb
