#pragma once

#include <memory>
#include <string>

namespace vb {

/// A linked OpenGL program (needs the window's context current).
class GlShaderProgram {
public:
  /// Compiles and links sources written without a version line (GLSL_PREAMBLE in GlApi.h, the one place
  /// that names the shading language's version, comes first; sources keep to what GLSL ES 3.00 has
  /// too); `defines` (lines such as "#define SHADOWED\n") go between it and each source. Null with the compiler's
  /// message in the log on failure.
  static std::unique_ptr<GlShaderProgram> Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                                                const std::string& defines = "");
  ~GlShaderProgram();
  GlShaderProgram(const GlShaderProgram&) = delete;
  GlShaderProgram& operator=(const GlShaderProgram&) = delete;

  /// Makes it the program that draws.
  void Use() const;
  /// Location of a uniform (-1 when the program lacks it).
  int Uniform(const char* name) const;

private:
  explicit GlShaderProgram(unsigned int program) : _program(program) {}
  unsigned int _program;
};

} // namespace vb
