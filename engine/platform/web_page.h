#pragma once
// WebPage: what the game needs from the page around it in the browser build: the canvas size,
// the page being hidden and shown again, the vibration motor and the player's language.
// Outside the browser build every call is a harmless stand-in, so tools and tests link.

#include <functional>
#include <span>

#include "engine/core/haptics.h"
#include "engine/math/math.h"

namespace Engine::WebPage {

// Device pixels drawn per CSS pixel at most: a phone's 3x display would cost nine times the
// pixels of 1x for little the player sees at this game's pace.
constexpr float kMaxPixelRatio = 2.0f;

// The canvas pixel size for a CSS size at a device pixel ratio (capped at kMaxPixelRatio,
// at least 1 pixel each way).
glm::ivec2 CanvasPixelSize(Vector2 cssSize, float devicePixelRatio);

// Gives the canvas the pixel size its CSS size asks for and returns it. Called every frame; a
// resize or a phone turned round shows at once.
glm::ivec2 FitCanvas();

// `hidden` runs when the page is hidden (another tab, the phone locked, the app switcher), with
// the frame loop already paused; the loop runs again when the page shows. Sound is suspended
// and resumed by the page itself (web/pre.js).
void OnVisibility(std::function<void()> hidden);

// The decimal separator of the browser's language, '.' when it cannot tell.
char DecimalSeparator();

// Haptic requests as navigator.vibrate patterns where the browser has it (phones with Chrome
// and Firefox; Safari drops them).
class VibrationSink final : public HapticsSink {
 public:
  void Play(int kind) override;
  // The pattern of a kind, in milliseconds of vibration, in the order of the game's kinds:
  // selection, success, warning, failure, light, medium and heavy impact; anything else is
  // empty.
  static std::span<const int> Pattern(int kind);
};

}  // namespace Engine::WebPage
