#pragma once
// Canvas: the root of one screen UI. Its object's children are laid out on the whole screen (or
// on the safe area, with fitSafeArea) and drawn over the 3D scene, canvases with a higher
// sortOrder on top. A Canvas below another canvas is laid out and drawn as part of that one; its
// own sortOrder and scaling are not used, but disabling it still hides its subtree.
//
// Scaling: the UI is authored in reference pixels (referenceResolution, the 540x960 portrait
// window). With Fit, one reference pixel spans as many screen pixels as lets the whole reference
// area fit on the screen; with MatchWidthOrHeight it follows the width (0), the height (1) or a
// blend of the two in between (geometric); with ConstantPixelSize it is scaleFactor.

#include <vector>

#include "engine/core/component.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_screen.h"

namespace Engine {

enum class CanvasScaleMode { Fit, MatchWidthOrHeight, ConstantPixelSize };
// Content names these values as they are spelled here.
template <>
struct EnumNames<CanvasScaleMode> {
  static constexpr EnumName<CanvasScaleMode> kNames[] = {
      {CanvasScaleMode::Fit, "Fit"},
      {CanvasScaleMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
      {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"}};
};

class Canvas final : public Component {
 public:
  ~Canvas() override;

  static constexpr const char* kTypeName = "Canvas";
  template <class B>
  static void Reflect(B& b) {
    b.Field("sortOrder", &Canvas::sortOrder);
    b.Field("scaleMode", &Canvas::scaleMode);
    b.Field("referenceResolution", &Canvas::referenceResolution);
    b.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    b.Field("scaleFactor", &Canvas::scaleFactor);
    b.Field("fitSafeArea", &Canvas::fitSafeArea);
  }

  int sortOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::Fit;
  Vector2 referenceResolution{UiScreen::kDefaultWidth, UiScreen::kDefaultHeight};
  float matchWidthOrHeight = 0;  // 0 width .. 1 height, for MatchWidthOrHeight
  float scaleFactor = 1;         // for ConstantPixelSize
  bool fitSafeArea = false;      // lay the children out on the safe area, not the whole screen

  // Screen pixels per reference pixel on a screen of this size. Always positive and finite:
  // an empty screen, an empty reference or a broken factor gives 1.
  float ScaleFor(Vector2 screenSize) const;
  // The frame the canvas's children are resolved against.
  UiFrame RootFrame(const UiScreen& screen) const;
  // True when no ancestor carries a Canvas: this one is drawn on its own.
  bool IsRootCanvas() const;

  // The canvases of `world` between their OnEnable and OnDisable, in the order their objects
  // were made (the list is the world's own, World::UiCanvases, and goes with it). The layout reads
  // its root canvases from here rather than from every object of the world, which it is asked for
  // every frame a finger is down. A canvas listed here may since have been reparented, queued for
  // destruction or shadowed by an earlier Canvas on its object; the reader checks those.
  static const std::vector<const Canvas*>& EnabledIn(const World& world);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unlist();

  bool listed_ = false;  // on its world's list of enabled canvases
};

}  // namespace Engine
