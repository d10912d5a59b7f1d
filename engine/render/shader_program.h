#pragma once
// A linked GL program built from GLSL bodies. The version line is added here and only here:
// desktop gets "#version 330 core", the browser build "#version 300 es". Bodies must keep to
// what both mean the same way: layout(location) on vertex inputs and the fragment output,
// in/out, float literals written with a point (GLSL ES converts no int to float), no
// texture2D or gl_FragColor.

#include <string_view>

namespace Engine {

class ShaderProgram {
 public:
  // The text put before every shader body.
  static std::string_view Preamble();

  ShaderProgram() = default;
  // Deletes the program; the GL context must still be current.
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links the two bodies, replacing any program held before. On failure logs
  // "Shader: <name> ..." with the driver's message and returns false, holding no program.
  bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);

  bool Valid() const { return id_ != 0; }
  // Makes this the current program.
  void Use() const;
  // The location of a uniform, or -1 when the program has none of that name (or the driver
  // dropped it as unused); GL ignores writes to -1.
  int Uniform(const char* name) const;

 private:
  void Release();
  unsigned int id_ = 0;
};

}  // namespace Engine
