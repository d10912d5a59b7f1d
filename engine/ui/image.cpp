/*
 * Works out which part of an image's rectangle a fill shows.
 */
#include "engine/ui/image.h"

namespace Engine {

int Image::FillOrigin() const {
  // A stored 3 stays 3 for Radial360 but becomes 0 for Horizontal.
  const int count = fillMethod == FillMethod::Radial360 ? 4 : 2;
  return fillOrigin >= 0 && fillOrigin < count ? fillOrigin : 0;
}

Rect Image::FilledRect(const Rect& full) const {
  if (type != ImageType::Filled) return full;
  const float amount = FillAmount();
  Rect r = full;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      r.width = full.width * amount;
      // With x 10, width 100 and amount 0.25, x becomes 85, keeping the right edge at 110.
      if (FillOrigin() == 1) r.x = full.x + full.width - r.width;
      return r;
    case FillMethod::Vertical:
      r.height = full.height * amount;
      if (FillOrigin() == 1) r.y = full.y + full.height - r.height;
      return r;
    case FillMethod::Radial360:
      return full;
  }
  return full;
}

}  // namespace Engine
