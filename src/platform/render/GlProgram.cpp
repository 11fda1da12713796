/*
 * Compiles a vertex and a fragment shader, links them into a program and sets its uniforms by
 * name. A failed compile or link is logged and leaves the program handle at 0, which the other
 * methods do not check. The Set overloads write to whichever program is current, so Use must come
 * before them.
 */
#include "platform/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace qv {
namespace {

// GLSL wants #version before everything else, defines included.
std::string WithDefines(const char* source, const char* defines) {
  std::string text = source;
  const size_t firstLineEnd = text.find('\n');
  // Empty defines, or a source without a line break, leave the text unchanged.
  if (firstLineEnd == std::string::npos || !*defines) return text;
  // The defines go in verbatim ahead of the second line, so they must end with their own newline.
  text.insert(firstLineEnd + 1, defines);
  return text;
}

// Returns 0 on failure, after deleting the shader object, so the caller has nothing to release.
GLuint Compile(GLenum stage, const char* source, const char* name, const char* defines) {
  const std::string full = WithDefines(source, defines);
  const char* combined = full.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &combined, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so the text is terminated even when the driver reports an empty log.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  log::Error("shader ", name, (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"), ": ", text.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const char* name, const char* defines) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name, defines);
  // Compiled even if the vertex stage failed, so errors in both stages are logged in one run.
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, defines);
  if (vertex && fragment) {
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char text[1024] = {};
      glGetProgramInfoLog(program, sizeof text, nullptr, text);
      log::Error("program ", name, ": ", text);
      glDeleteProgram(program);
      program = 0;
    }
  }
  // Shaders attached to a live program are only marked here and go away with it; otherwise they
  // are deleted at once.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
  if (program) glDeleteProgram(program);
}

void GlProgram::Use() const { glUseProgram(program); }

// Asks GL once per name and remembers the answer, including -1 for a name that is not an active
// uniform. GL ignores writes to location -1, so setting such a uniform has no effect.
int GlProgram::Location(const char* uniform) {
  auto found = locations.find(uniform);
  if (found != locations.end()) return found->second;
  const int location = glGetUniformLocation(program, uniform);
  locations.emplace(uniform, location);
  return location;
}

void GlProgram::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void GlProgram::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void GlProgram::Set(const char* uniform, Vec2 value) { glUniform2fv(Location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* uniform, Vec3 value) { glUniform3fv(Location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* uniform, Vec4 value) { glUniform4fv(Location(uniform), 1, glm::value_ptr(value)); }
// Values must point to at least count contiguous vectors, and the uniform name must be that of an
// array when count exceeds 1.
void GlProgram::Set(const char* uniform, const Vec4* values, int count) {
  glUniform4fv(Location(uniform), count, glm::value_ptr(*values));
}
void GlProgram::Set(const char* uniform, const Mat3& value) {
  // No transpose, since glm stores matrices by column as GL expects.
  glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const Mat4& value) {
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace qv
