#include "engine/render/GlShaderProgram.h"

#include "engine/core/Log.h"

#include "engine/render/GlApi.h"

#include <vector>

namespace vb {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& defines, const std::string& name) {
  const GLuint shader = glCreateShader(stage);
  const char* parts[] = {GLSL_PREAMBLE, defines.c_str(), source};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  Log::Error("Render", name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + InfoLog(shader, false));
  glDeleteShader(shader);
  return 0;
}

} // namespace

std::unique_ptr<GlShaderProgram> GlShaderProgram::Build(const std::string& name, const char* vertexSource,
                                                        const char* fragmentSource, const std::string& defines) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, defines, name);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, name);
  if (!vertex || !fragment) {
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("Render", name + " program: " + InfoLog(program, true));
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<GlShaderProgram>(new GlShaderProgram(program));
}

GlShaderProgram::~GlShaderProgram() { glDeleteProgram(_program); }

void GlShaderProgram::Use() const { glUseProgram(_program); }

int GlShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

} // namespace vb
