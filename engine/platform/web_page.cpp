/*
 * Connects the game to the web page: canvas size, vibration, page visibility and the language's
 * decimal sign. The size and pattern calculations are plain C++ built on every platform, while the
 * functions that need the browser do nothing or return fixed values elsewhere. OnVisibility keeps
 * its handler in a static, which the browser's callback reads later to pause the frame loop and
 * tell the game.
 */
#include "engine/platform/web_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/web_main_loop.h"
#endif

namespace Engine::WebPage {

glm::ivec2 CanvasPixelSize(Vector2 cssSize, float devicePixelRatio) {
  // A ratio that is zero, negative or not finite counts as 1.
  const float ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0.0f
                          ? std::min(devicePixelRatio, kMaxPixelRatio)
                          : 1.0f;
  const auto side = [ratio](float css) {
    // At a ratio of 2 after the cap, 300.4 CSS pixels give 601; a side of 0 is raised to 1, so the
    // canvas is never empty.
    const float pixels = std::isfinite(css) ? std::round(css * ratio) : 1.0f;
    return static_cast<int>(std::clamp(pixels, 1.0f, 16384.0f));
  };
  return {side(cssSize.x), side(cssSize.y)};
}

std::span<const int> VibrationSink::Pattern(int kind) {
  // Static storage keeps the arrays alive after the return, since the span only points at them.
  // The numbers alternate buzz and pause in milliseconds: 15, 60, 25 buzzes for 15, rests for 60
  // and buzzes for 25.
  static constexpr std::array<int, 1> kSelection{8};
  static constexpr std::array<int, 3> kSuccess{15, 60, 25};
  static constexpr std::array<int, 3> kWarning{25, 80, 25};
  static constexpr std::array<int, 5> kFailure{30, 60, 30, 60, 40};
  static constexpr std::array<int, 1> kLight{10};
  static constexpr std::array<int, 1> kMedium{20};
  static constexpr std::array<int, 1> kHeavy{35};
  switch (kind) {
    case 0:
      return kSelection;
    case 1:
      return kSuccess;
    case 2:
      return kWarning;
    case 3:
      return kFailure;
    case 4:
      return kLight;
    case 5:
      return kMedium;
    case 6:
      return kHeavy;
    default:
      return {};
  }
}

#ifdef __EMSCRIPTEN__
namespace {

constexpr const char* kCanvas = "#canvas";

EM_JS(void, Vibrate, (const int* pattern, int count), {
  if (!navigator.vibrate) return;
  try {
    // The pointer is a byte address, so the shift by 2 makes it an index into the 32-bit heap
    // view.
    navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
  } catch (e) {
  }
});

std::function<void()>& HiddenHandler() {
  static std::function<void()> handler;
  return handler;
}

EM_BOOL OnVisibilityChange(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event,
                           void* /*user*/) {
  if (event->hidden) {
    WebMainLoop::Pause();
    // The handler may be empty, and calling an empty std::function would throw.
    if (HiddenHandler()) HiddenHandler()();
  } else {
    WebMainLoop::Resume();
  }
  return EM_FALSE;
}

}  // namespace

glm::ivec2 FitCanvas() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const glm::ivec2 want =
      CanvasPixelSize(Vector2(static_cast<float>(cssWidth), static_cast<float>(cssHeight)),
                      static_cast<float>(emscripten_get_device_pixel_ratio()));
  glm::ivec2 have(0);
  emscripten_get_canvas_element_size(kCanvas, &have.x, &have.y);
  // Writing a canvas's size clears it even when the value is the same, so only a real change is
  // written.
  if (have != want) emscripten_set_canvas_element_size(kCanvas, want.x, want.y);
  return want;
}

void OnVisibility(std::function<void()> hidden) {
  HiddenHandler() = std::move(hidden);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
}

char DecimalSeparator() {
  // Intl knows the language's numbers even where the language tag alone would not say.
  const int separator = EM_ASM_INT({
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find(function(part) { return part.type == 'decimal'; });
      return decimal && decimal.value.length == 1 ? decimal.value.charCodeAt(0) : 46;
    } catch (e) {
      return 46;
    }
  });
  // Any sign but a comma becomes a point, including the fallback code 46.
  return separator == ',' ? ',' : '.';
}

void VibrationSink::Play(int kind) {
  const std::span<const int> pattern = Pattern(kind);
  // An unknown kind has an empty pattern and plays nothing.
  if (!pattern.empty()) Vibrate(pattern.data(), static_cast<int>(pattern.size()));
}
#else
glm::ivec2 FitCanvas() { return {1, 1}; }
void OnVisibility(std::function<void()> /*hidden*/) {}
char DecimalSeparator() { return '.'; }
void VibrationSink::Play(int /*kind*/) {}
#endif

}  // namespace Engine::WebPage
