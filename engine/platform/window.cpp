/*
 * Opens the game's single GLFW window with its OpenGL context, gathers input and drives the frame
 * loop. The static callbacks find the Window through GLFW's user pointer and record button, key
 * and focus changes. PollEvents lets them run, then derives the held directions and the cursor
 * position that the frame reads. Run repeats poll, frame and swap on the desktop, and gives the
 * browser's loop a poll and frame step instead.
 */
#include "engine/platform/window.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/log.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web_main_loop.h"
#endif

namespace Engine {
namespace {

// GLFW reports the reason for a failure through its error callback, not the failing call;
// keep the last one so the failure message can say why.
std::string g_lastGlfwError = "no reason given";
// Set once Create has fully succeeded and cleared by the destructor, so a failed attempt can be
// repeated and a closed window can be followed by a new one.
bool g_windowOpen = false;

void OnGlfwError(int code, const char* description) {
  g_lastGlfwError = fmt::format("{} (GLFW error {:#x})", description ? description : "?", code);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowConfig& config) {
  if (g_windowOpen) {
    Log::Error("Window: a second window was asked for, the game has one, returning none");
    return nullptr;
  }
  // GLFW allows this call before glfwInit, and it has to come first for a failing glfwInit to
  // leave its reason in g_lastGlfwError.
  glfwSetErrorCallback(OnGlfwError);
  if (glfwInit() != GLFW_TRUE) {
    Log::Errorf("Window: GLFW could not start, {}, running without a window", g_lastGlfwError);
    return nullptr;
  }
  // 3.3 core maps one to one onto the WebGL 2 / GLES 3.0 the browser build gets.
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, config.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);

  // GLFW rejects a size of zero or less; 0x960 becomes 1x960.
  const glm::ivec2 size = glm::max(config.size, glm::ivec2(1));
  GLFWwindow* handle = glfwCreateWindow(size.x, size.y, config.title.c_str(), nullptr, nullptr);
  if (!handle) {
    Log::Errorf(
        "Window: no {}x{} window with an OpenGL 3.3 core context, {}, running without a "
        "window",
        size.x, size.y, g_lastGlfwError);
    glfwTerminate();
    return nullptr;
  }
  glfwMakeContextCurrent(handle);
#ifndef __EMSCRIPTEN__  // the browser's context is WebGL 2 or no window at all
  // epoxy reports ten times the major version plus the minor: 3.3 is 33, and 32 is logged as 3.2.
  // The context must already be current.
  if (epoxy_gl_version() < 33) {
    Log::Errorf(
        "Window: the context offers OpenGL {}.{}, the game draws with 3.3, running "
        "without a window",
        epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    glfwDestroyWindow(handle);
    glfwTerminate();
    return nullptr;
  }
#endif
  glfwSwapInterval(config.vsync ? 1 : 0);
  g_windowOpen = true;
  return std::unique_ptr<Window>(new Window(handle));
}

// The user pointer is set before the callbacks that read it, and the cursor is read once so that
// Mouse() has a position before the first PollEvents.
Window::Window(GLFWwindow* handle) : handle_(handle) {
  glfwSetWindowUserPointer(handle_, this);
  glfwSetMouseButtonCallback(handle_, OnMouseButton);
  glfwSetWindowFocusCallback(handle_, OnFocus);
  glfwSetWindowIconifyCallback(handle_, OnIconify);
  glfwSetKeyCallback(handle_, OnKey);
  RefreshCursor();
}

Window::~Window() {
  glfwDestroyWindow(handle_);
  glfwTerminate();
  g_windowOpen = false;
}

bool Window::ShouldClose() const { return glfwWindowShouldClose(handle_) == GLFW_TRUE; }

void Window::RequestClose() { glfwSetWindowShouldClose(handle_, GLFW_TRUE); }

void Window::PollEvents() {
  // These flags are cleared before glfwPollEvents because the callbacks set them during that call;
  // clearing later would erase the new events. leftDown stays, as it follows presses and releases.
  mouse_.leftPressed = false;
  mouse_.leftReleased = false;
  keyboard_.escapePressed = false;
  glfwPollEvents();
  keyboard_.leftDown = leftArrow_ || keyA_;
  keyboard_.rightDown = rightArrow_ || keyD_;
  RefreshCursor();
}

void Window::SwapBuffers() { glfwSwapBuffers(handle_); }

// GLFW reads a negative interval as a request for adaptive sync; here it becomes 0, no wait.
void Window::SetSwapInterval(int interval) { glfwSwapInterval(interval > 0 ? interval : 0); }

glm::ivec2 Window::FramebufferSize() const {
  glm::ivec2 size(0);
  glfwGetFramebufferSize(handle_, &size.x, &size.y);
  return size;
}

double Window::Time() const { return glfwGetTime(); }

void Window::Run(const std::function<bool(double dt)>& frame) {
#ifdef __EMSCRIPTEN__
  // A page may not block: the browser calls each frame and paces it by the display.
  WebMainLoop::Run([this, frame](double dt) {
    PollEvents();
    return frame(dt);
  });
  return;
#endif
  double previous = Time();
  bool first = true;
  while (!ShouldClose()) {
    PollEvents();
    const double now = Time();
    // A 2 second stall gives 0.25; previous still takes the real time, so the rest is dropped and
    // not made up in later frames.
    const double dt = first ? 0.0 : std::clamp(now - previous, 0.0, kMaxFrameSeconds);
    previous = now;
    first = false;
    if (!frame(dt)) break;
    SwapBuffers();
    if (targetFrameRate_ > 0) {
      // Paced from this frame's start, so the time spent drawing counts towards the frame.
      const double until = now + 1.0 / targetFrameRate_;
      // At 60 frames per second with 5 ms of work, the sleep is about 11.7 ms of the 16.7; a frame
      // that overran gives a negative wait and no sleep.
      const double wait = until - Time();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
  }
}

void Window::OnMouseButton(GLFWwindow* handle, int button, int action, int /*mods*/) {
  auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
  if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
  if (action == GLFW_PRESS) {
    self->mouse_.leftDown = true;
    self->mouse_.leftPressed = true;
  } else if (action == GLFW_RELEASE) {
    self->mouse_.leftDown = false;
    self->mouse_.leftReleased = true;
  }
}

void Window::OnFocus(GLFWwindow* handle, int focused) {
  auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
  if (!self) return;
  if (focused)
    self->focusGained_ = true;
  else
    self->focusLost_ = true;
}

// Minimising can be reported both here and through OnFocus; the shared flags merge the two into
// one loss or one gain.
void Window::OnIconify(GLFWwindow* handle, int iconified) {
  auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
  if (!self) return;
  if (iconified)
    self->focusLost_ = true;
  else
    self->focusGained_ = true;
}

void Window::OnKey(GLFWwindow* handle, int key, int /*scancode*/, int action, int /*mods*/) {
  auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
  if (!self || action == GLFW_REPEAT) return;
  const bool down = action == GLFW_PRESS;
  switch (key) {
    case GLFW_KEY_LEFT:
      self->leftArrow_ = down;
      break;
    case GLFW_KEY_A:
      self->keyA_ = down;
      break;
    case GLFW_KEY_RIGHT:
      self->rightArrow_ = down;
      break;
    case GLFW_KEY_D:
      self->keyD_ = down;
      break;
    case GLFW_KEY_ESCAPE:
      if (down) self->keyboard_.escapePressed = true;
      break;
    default:
      break;
  }
}

// Reading clears the flag, so several losses between two calls count as one. Gains have their own
// flag: leaving and returning between calls makes both report true.
bool Window::TakeFocusLost() {
  const bool lost = focusLost_;
  focusLost_ = false;
  return lost;
}

bool Window::TakeFocusGained() {
  const bool gained = focusGained_;
  focusGained_ = false;
  return gained;
}

// A 540x960 window with a 1080x1920 framebuffer has scale 2, so a cursor at (270, 100) becomes
// (540, 200). The 1.0 fallback avoids a division by zero.
void Window::RefreshCursor() {
  double x = 0, y = 0;
  glfwGetCursorPos(handle_, &x, &y);
  glm::ivec2 windowSize(0);
  glfwGetWindowSize(handle_, &windowSize.x, &windowSize.y);
  const glm::ivec2 framebuffer = FramebufferSize();
  // Cursor positions come in screen coordinates; scale them to pixels (none while minimised).
  const glm::vec2 scale(windowSize.x > 0 ? static_cast<float>(framebuffer.x) / windowSize.x : 1.0f,
                        windowSize.y > 0 ? static_cast<float>(framebuffer.y) / windowSize.y : 1.0f);
  mouse_.position = glm::vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

}  // namespace Engine
