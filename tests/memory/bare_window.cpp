// The floor the game's memory is measured against: the game's own window (GLFW, an OpenGL 3.3
// core context on whatever driver the machine has), cleared frames, and exit. Everything the
// game holds beyond this program is the game's: its content, fonts, meshes, sounds, and what
// the driver keeps for the game's shaders and buffers.
//
//   bare-window [frames] [--triangle]
//
// --triangle also builds one tiny shader program and draws a triangle with it each frame, which
// shows what the driver's shader compiler costs before any of the game's own shaders.

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/platform/window.h"
#include "engine/render/shader_program.h"

namespace {

constexpr std::string_view kVertex = R"(
const vec2 kCorners[3] = vec2[3](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(0.0, 0.5));
void main() { gl_Position = vec4(kCorners[gl_VertexID], 0.0, 1.0); }
)";
constexpr std::string_view kFragment = R"(
out vec4 outColor;
void main() { outColor = vec4(1.0, 0.8, 0.2, 1.0); }
)";

}  // namespace

int main(int argc, char** argv) {
  int frames = 1;
  bool triangle = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--triangle")
      triangle = true;
    else
      frames = std::max(1, std::atoi(argv[i]));
  }
  auto window =
      Engine::Window::Create({.title = "bare window", .size = {540, 960}, .vsync = false});
  if (!window) return 1;  // the window layer said why
  {
    Engine::ShaderProgram program;
    GLuint vertexArray = 0;
    if (triangle) {
      if (!program.Build("triangle", kVertex, kFragment)) return 1;
      glGenVertexArrays(1, &vertexArray);
    }
    for (int frame = 0; frame < frames && !window->ShouldClose(); ++frame) {
      window->PollEvents();
      glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      if (triangle) {
        program.Use();
        glBindVertexArray(vertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
      }
      window->SwapBuffers();
    }
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
  }
  return 0;
}
