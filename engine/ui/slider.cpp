/*
 * Keeps a slider's value usable and shows it through the anchors of its fill rect. Both setters
 * end in SetValue, which stores the cleaned value and then calls ApplyFill, so a direct write to a
 * field moves the bar only at the next SetValue or OnEnable.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace Engine {

float Slider::Value() const {
  if (!std::isfinite(minValue) || !std::isfinite(maxValue)) return 0.0f;
  if (!std::isfinite(value)) return minValue;
  return Clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

float Slider::NormalizedValue() const {
  const float range = maxValue - minValue;
  if (!std::isfinite(range) || std::fabs(range) < 1e-12f) return 0.0f;
  // A reversed range works because both differences change sign: minValue 10, maxValue 0 and value
  // 4 give -6 / -10 = 0.6.
  return Clamp01((Value() - minValue) / range);
}

void Slider::SetValue(float v) {
  value = v;
  value = Value();
  ApplyFill();
}

void Slider::SetNormalizedValue(float t) {
  const float n = std::isfinite(t) ? Clamp01(t) : 0.0f;
  SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::ApplyFill() {
  RectTransform* fill = fillRect.Get();
  if (!fill) return;
  const float t = NormalizedValue();
  switch (direction) {
    case SliderDirection::LeftToRight:
      fill->SetAnchors({0, 0}, {t, 1});
      break;
    case SliderDirection::RightToLeft:
      fill->SetAnchors({1 - t, 0}, {1, 1});
      break;
    case SliderDirection::BottomToTop:
      fill->SetAnchors({0, 0}, {1, t});
      break;
    case SliderDirection::TopToBottom:
      fill->SetAnchors({0, 1 - t}, {1, 1});
      break;
  }
}

}  // namespace Engine
