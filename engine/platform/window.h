#pragma once
// The game's one window: a GLFW window with an OpenGL 3.3 core context, the mouse as the
// player's finger, and the frame loop.

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct GLFWwindow;

namespace Engine {

struct WindowConfig {
  std::string title = "Tracer Run";
  glm::ivec2 size{540, 960};  // portrait, in screen coordinates
  bool resizable = true;
  bool vsync = true;
};

// The mouse as of the last PollEvents. Positions are in framebuffer pixels with (0, 0) at the
// top left, the same pixels the renderer draws, so a tap lands where it is seen on a HiDPI
// screen too.
struct MouseState {
  glm::vec2 position{0.0f};
  bool leftDown = false;
  // The left button went down / up at least once during the last PollEvents. A tap shorter
  // than a frame shows both with leftDown false, so it is not lost.
  bool leftPressed = false;
  bool leftReleased = false;
};

// The keys that play the game, as of the last PollEvents: the arrows or A/D steer, Esc pauses.
struct KeyboardState {
  bool leftDown = false;   // left arrow or A held
  bool rightDown = false;  // right arrow or D held
  // Esc went down during the last PollEvents (key repeat does not count).
  bool escapePressed = false;
};

class Window {
 public:
  // Opens the window and makes its GL context current. Returns nullptr, after logging why,
  // when GLFW, the window or a GL 3.3 context is not available, or when a window is already
  // open (the game has one).
  static std::unique_ptr<Window> Create(const WindowConfig& config = {});

  // Closes the window and shuts GLFW down; GL objects must be released before this.
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // True once the player asked to close the window or RequestClose was called.
  bool ShouldClose() const;
  void RequestClose();

  // Reads input and window events and refreshes Mouse().
  void PollEvents();
  // Shows the frame just drawn; waits for the display when vsync is on.
  void SwapBuffers();
  // Display refreshes each swap waits for (0: none). Applied at once.
  void SetSwapInterval(int interval);
  // Frames per second Run waits for after each swap; 0 or less does not wait. The wait sleeps,
  // so a capped game leaves the processor alone between frames.
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  // The drawable size in pixels; differs from the window size on HiDPI screens. Zero while
  // minimised.
  glm::ivec2 FramebufferSize() const;
  // Seconds since GLFW started.
  double Time() const;
  const MouseState& Mouse() const { return mouse_; }
  const KeyboardState& Keyboard() const { return keyboard_; }
  // True once after the window lost the keyboard focus or was minimised since the last call:
  // the moment to save progress and let go of held pointers.
  bool TakeFocusLost();
  // True once after the window got the keyboard focus back (or was restored) since the last
  // call: the moment to let the sound back in.
  bool TakeFocusGained();

  // Runs the frame loop: poll events, call frame(dt), swap, until frame returns false or the
  // window should close. dt is the time since the previous frame, 0 for the first one and at
  // most kMaxFrameSeconds so that a stall (a debugger, a dragged window) does not fling the
  // game forward. A frame that draws and wants a screenshot reads the back buffer before it
  // returns, since the swap follows.
  void Run(const std::function<bool(double dt)>& frame);
  static constexpr double kMaxFrameSeconds = 0.25;

 private:
  explicit Window(GLFWwindow* handle);
  static void OnMouseButton(GLFWwindow* handle, int button, int action, int mods);
  static void OnFocus(GLFWwindow* handle, int focused);
  static void OnIconify(GLFWwindow* handle, int iconified);
  static void OnKey(GLFWwindow* handle, int key, int scancode, int action, int mods);
  void RefreshCursor();

  GLFWwindow* handle_ = nullptr;
  MouseState mouse_;
  KeyboardState keyboard_;
  // Each key of a pair steers on its own, so letting go of A while the left arrow is held
  // keeps steering left.
  bool leftArrow_ = false, keyA_ = false, rightArrow_ = false, keyD_ = false;
  bool focusLost_ = false;
  bool focusGained_ = false;
  int targetFrameRate_ = 0;
};

}  // namespace Engine
