#include "engine/render/screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace Engine {
namespace {
constexpr int kMaxSide = 16384;  // beyond any real framebuffer; keeps the byte count in range
}

bool SaveScreenshot(const std::string& path, glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0 || size.x > kMaxSide || size.y > kMaxSide) {
    Log::Warningf("Screenshot: size {}x{} is not a picture, for {}, writing nothing", size.x,
                  size.y, path);
    return false;
  }
  const auto rowBytes = static_cast<size_t>(size.x) * 4;
  const auto height = static_cast<size_t>(size.y);
  std::vector<uint8_t> pixels(rowBytes * height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

  // GL's first row is the bottom one; PNG's is the top.
  for (size_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                     pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                     pixels.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
  // The window is opaque whatever alpha the framebuffer kept; image viewers would not show it so.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;

  if (stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), static_cast<int>(rowBytes)) ==
      0) {
    Log::Warningf(
        "Screenshot: could not write {}, the folder may be missing or read-only, "
        "writing nothing",
        path);
    return false;
  }
  return true;
}

}  // namespace Engine
