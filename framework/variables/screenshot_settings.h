#pragma once
// ScreenshotSettings: the settings of the development screenshot-capture tool. The game ships no
// such tool, so the record carries nothing; the registry still lists the asset that holds it.

namespace Framework::Tools::ScreenShot {

struct ScreenshotSettings {
  template <class B>
  static void Reflect(B&) {}
};

}  // namespace Framework::Tools::ScreenShot
