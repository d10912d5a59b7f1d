#pragma once
// Screenshot: the asset of the screenshot-capture tool's settings, one per run, found through
// SingletonSharedAsset<Screenshot>::Instance(). No operation of the game reads it.

#include "framework/variables/screenshot_settings.h"
#include "framework/variables/singleton_shared_asset.h"

namespace Framework::Tools::ScreenShot {

class Screenshot : public Utilities::SingletonSharedAsset<Screenshot> {
 public:
  static constexpr const char* kTypeName = "Screenshot";
  static constexpr const char* kFullTypeName = "Framework::Tools::ScreenShot::Screenshot";
  template <class B>
  static void Reflect(B& b) {
    b.Field("Screenshots", &Screenshot::Screenshots);
  }

  // Empty from construction.
  ScreenshotSettings Screenshots;
};

}  // namespace Framework::Tools::ScreenShot
