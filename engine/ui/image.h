#pragma once
// Image: a coloured rectangle of the screen UI, its object's RectTransform filled with `color`
// and rounded by cornerRadius (canvas units). `sprite` names the picture it shows; until
// pictures are drawn, the colour stands in for it.
//
// A Filled image shows only fillAmount (0..1) of itself: Horizontal grows from the left
// (fillOrigin 0) or the right (1); Vertical from the bottom (0) or the top (1); Radial360
// sweeps round the centre starting at the bottom (0), right (1), top (2) or left (3),
// clockwise or not. The whole rect still catches touches.

#include <string>

#include "engine/core/component.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/ui/rect.h"

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Content names these values as they are spelled here.
template <>
struct EnumNames<ImageType> {
  static constexpr EnumName<ImageType> kNames[] = {{ImageType::Simple, "Simple"},
                                                   {ImageType::Filled, "Filled"}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr EnumName<FillMethod> kNames[] = {{FillMethod::Horizontal, "Horizontal"},
                                                    {FillMethod::Vertical, "Vertical"},
                                                    {FillMethod::Radial360, "Radial360"}};
};

class Image final : public Component {
 public:
  static constexpr const char* kTypeName = "Image";
  template <class B>
  static void Reflect(B& b) {
    b.Field("color", &Image::color);
    b.Field("sprite", &Image::sprite);
    b.Field("type", &Image::type);
    b.Field("fillMethod", &Image::fillMethod);
    b.Field("fillAmount", &Image::fillAmount);
    b.Field("fillOrigin", &Image::fillOrigin);
    b.Field("fillClockwise", &Image::fillClockwise);
    b.Field("cornerRadius", &Image::cornerRadius);
    b.Field("raycastTarget", &Image::raycastTarget);
  }

  Color color{1, 1, 1, 1};
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float cornerRadius = 0;
  bool raycastTarget = true;

  // fillAmount within 0..1 whatever was stored; a broken value shows nothing.
  float FillAmount() const { return std::isfinite(fillAmount) ? Clamp01(fillAmount) : 0.0f; }
  void SetFillAmount(float amount) { fillAmount = std::isfinite(amount) ? Clamp01(amount) : 0.0f; }
  // fillOrigin within the range of the fill method; an unknown one is the first.
  int FillOrigin() const;
  void SetSprite(std::string name) { sprite = std::move(name); }

  // The part of `full` a Horizontal or Vertical fill shows: `full` itself for a Simple image,
  // and for Radial360, whose sweep is not a rect.
  Rect FilledRect(const Rect& full) const;
};

}  // namespace Engine
