#pragma once
// Slider: a bar that shows a value between minValue and maxValue by stretching its fill rect
// (usually a child Image) from one end. Display only: fingers do not drag it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
// Content names these values as they are spelled here.
template <>
struct EnumNames<SliderDirection> {
  static constexpr EnumName<SliderDirection> kNames[] = {
      {SliderDirection::LeftToRight, "LeftToRight"},
      {SliderDirection::RightToLeft, "RightToLeft"},
      {SliderDirection::BottomToTop, "BottomToTop"},
      {SliderDirection::TopToBottom, "TopToBottom"}};
};

class Slider : public Component {
 public:
  static constexpr const char* kTypeName = "Slider";
  template <class B>
  static void Reflect(B& b) {
    b.Field("value", &Slider::value);
    b.Field("minValue", &Slider::minValue);
    b.Field("maxValue", &Slider::maxValue);
    b.Field("direction", &Slider::direction);
    b.Field("fillRect", &Slider::fillRect);
  }

  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;  // anchors rewritten by SetValue; may be empty

  // value kept within the range (the range read either way round); a broken value is minValue.
  float Value() const;
  // Where the value sits in the range, 0..1; 0 for a range of no width.
  float NormalizedValue() const;
  // Stores the value clamped to the range and stretches the fill rect to it.
  void SetValue(float v);
  void SetNormalizedValue(float t);

  // Shows the authored value as soon as the slider is in the scene.
  void OnEnable() override { ApplyFill(); }

 private:
  void ApplyFill();
};

}  // namespace Engine
