/*
 * Compiles a vertex and a fragment body behind one shared preamble, links them and owns the
 * resulting GL program. Build runs CompileStage for each stage, and both it and CompileStage fetch
 * the driver's message through InfoLog when a step fails. An id of 0 stands for "no program"
 * throughout: Release, the moves and Uniform all rely on it.
 */
#include "engine/render/shader_program.h"

#include <epoxy/gl.h>

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace Engine {
namespace {

#ifdef __EMSCRIPTEN__
constexpr std::string_view kPreamble = "#version 300 es\nprecision highp float;\n";
#else
constexpr std::string_view kPreamble = "#version 330 core\nprecision highp float;\n";
#endif

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating null, so a length of 1 is an empty log as well.
  if (length <= 1) return "no message from the driver";
  std::string text(static_cast<size_t>(length), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
  return text;
}

GLuint CompileStage(GLenum stage, std::string_view name, std::string_view body) {
  const GLuint shader = glCreateShader(stage);
  // GL joins the two strings, so the version line comes first, as GLSL requires. The lengths are
  // passed because a string_view need not end in a null.
  const char* parts[] = {kPreamble.data(), body.data()};
  const GLint lengths[] = {static_cast<GLint>(kPreamble.size()), static_cast<GLint>(body.size())};
  glShaderSource(shader, 2, parts, lengths);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Errorf("Shader: {} {} stage did not compile, {}, drawing nothing with it", name,
                stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string_view ShaderProgram::Preamble() { return kPreamble; }

ShaderProgram::~ShaderProgram() { Release(); }

// Leaving 0 in the source keeps its destructor from deleting the program that moved here.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : id_(std::exchange(other.id_, 0u)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = std::exchange(other.id_, 0u);
  }
  return *this;
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexBody,
                          std::string_view fragmentBody) {
  // The old program goes first, so every failure below leaves id_ at 0 and Valid() false.
  Release();
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, name, vertexBody);
  // The fragment stage is skipped when the vertex stage failed, so testing fragment alone covers
  // both. The vertex name may then be 0, which glDeleteShader ignores.
  const GLuint fragment = vertex ? CompileStage(GL_FRAGMENT_SHADER, name, fragmentBody) : 0;
  if (!fragment) {
    glDeleteShader(vertex);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them when the program is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Errorf("Shader: {} did not link, {}, drawing nothing with it", name,
                InfoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  id_ = program;
  return true;
}

void ShaderProgram::Use() const { glUseProgram(id_); }

int ShaderProgram::Uniform(const char* name) const {
  return id_ ? glGetUniformLocation(id_, name) : -1;
}

void ShaderProgram::Release() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
}

}  // namespace Engine
