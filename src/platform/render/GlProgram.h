#pragma once
// A linked GLSL program and its uniform locations. Internal to the GL renderer.
#include <string>
#include <unordered_map>

#include "platform/math/Math.h"

namespace qv {

class GlProgram {
 public:
  // Compile or link errors are logged and leave the program invalid. The defines (lines of
  // "#define NAME") go into both sources after their #version line, so one source yields variants.
  GlProgram(const char* vertexSource, const char* fragmentSource, const char* name, const char* defines = "");
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Valid() const { return program != 0; }
  void Use() const;
  void Set(const char* uniform, float value);
  void Set(const char* uniform, int value);
  void Set(const char* uniform, Vec2 value);
  void Set(const char* uniform, Vec3 value);
  void Set(const char* uniform, Vec4 value);
  void Set(const char* uniform, const Vec4* values, int count);  // an array from its first element
  void Set(const char* uniform, const Mat3& value);
  void Set(const char* uniform, const Mat4& value);

 private:
  int Location(const char* uniform);

  unsigned program = 0;
  std::unordered_map<std::string, int> locations;
};

}  // namespace qv
