#pragma once
// WorldText: a label in the 3D world, such as the value on an ammunition block or a wall.
// It lies in its object's local XY plane, centred on the object by default, and reads the
// right way round from behind, looking along +Z: the camera behind the player sees it, the
// object's scale and rotation turn and size it. With billboard it turns to face the camera
// instead and only the object's position and scale count. fontSize is the height of a line in
// world units (before the object's scale). Hidden behind nearer geometry like any solid.
// With sameTextAs set, it shows that label's text instead of its own: a block that rolls carries
// its number on every face it turns up, and only the first label is ever written.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/text_alignment.h"

namespace Engine {

class WorldText : public Component {
 public:
  static constexpr const char* kTypeName = "WorldText";
  template <class B>
  static void Reflect(B& b) {
    b.Field("text", &WorldText::text);
    b.Field("fontSize", &WorldText::fontSize);
    b.Field("color", &WorldText::color);
    b.Field("horizontalAlignment", &WorldText::horizontalAlignment);
    b.Field("verticalAlignment", &WorldText::verticalAlignment);
    b.Field("bold", &WorldText::bold);
    b.Field("billboard", &WorldText::billboard);
    b.Field("sameTextAs", &WorldText::sameTextAs);
  }

  std::string text;
  float fontSize = 1;
  Color color{1, 1, 1, 1};
  HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  bool bold = true;
  bool billboard = false;
  Ref<WorldText> sameTextAs;

  void SetText(std::string value) { text = std::move(value); }
  // What the label shows: the other label's own text while it exists (one step, so labels that
  // name each other cannot loop), else its own.
  const std::string& ShownText() const {
    const WorldText* other = sameTextAs.Get();
    return other ? other->text : text;
  }
};

}  // namespace Engine
