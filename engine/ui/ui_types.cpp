#include "engine/ui/ui_types.h"

#include "engine/data/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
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

// The TypeInfo of each type registered above (and of the UI system asset the UI makes itself),
// made here for every file that uses the type.
TRACER_TYPE_INFO(Engine::RectTransform);
TRACER_TYPE_INFO(Engine::Canvas);
TRACER_TYPE_INFO(Engine::CanvasGroup);
TRACER_TYPE_INFO(Engine::Image);
TRACER_TYPE_INFO(Engine::Text);
TRACER_TYPE_INFO(Engine::Button);
TRACER_TYPE_INFO(Engine::Slider);
TRACER_TYPE_INFO(Engine::WorldText);
TRACER_TYPE_INFO(Engine::UiSystem);
