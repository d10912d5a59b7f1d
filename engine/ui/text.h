#pragma once
// Text: a screen-UI label drawn in its object's RectTransform. fontSize is the height of a line
// in canvas units; '\n' starts a new line; the text is not wrapped or clipped. Labels let
// touches through unless raycastTarget is set, so a score over the road never stops a swipe.

#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/text_alignment.h"

namespace Engine {

class Text final : public Component {
 public:
  static constexpr const char* kTypeName = "Text";
  template <class B>
  static void Reflect(B& b) {
    b.Field("text", &Text::text);
    b.Field("fontSize", &Text::fontSize);
    b.Field("color", &Text::color);
    b.Field("horizontalAlignment", &Text::horizontalAlignment);
    b.Field("verticalAlignment", &Text::verticalAlignment);
    b.Field("bold", &Text::bold);
    b.Field("raycastTarget", &Text::raycastTarget);
  }

  std::string text;
  float fontSize = 36;
  Color color{1, 1, 1, 1};
  HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  bool bold = false;
  bool raycastTarget = false;

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace Engine
