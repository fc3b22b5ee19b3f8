#pragma once
// A linked GLSL ES 3.00 program.
#include <string>

namespace sl::sdl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; on failure logs the driver's message with `name` and returns false.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
  unsigned id() const { return id_; }
  int Uniform(const char* name) const;
  void Use() const;

 private:
  unsigned id_ = 0;
};

}  // namespace sl::sdl
