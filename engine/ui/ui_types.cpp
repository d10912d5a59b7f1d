#include "engine/ui/ui_types.h"

#include "engine/data/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"

namespace Engine {

void RegisterUiTypes() {
  RegisterType<RectTransform>();
  RegisterType<Canvas>();
  RegisterType<CanvasGroup>();
  RegisterType<Image>();
  RegisterType<Text>();
  RegisterType<Button>();
  RegisterType<Slider>();
  RegisterType<WorldText>();
}

}  // namespace Engine
