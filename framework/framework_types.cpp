/*
 * Puts forty component and asset types within reach of the content loader, in two matching halves.
 * RegisterFrameworkTypes makes one RegisterType call for each type, and the lines after the
 * namespace give each of those types its TypeInfo. Both lists name the same types in the same
 * order, so a new type needs its header included, a call in the function and a line at the foot of
 * the file.
 */
#include "framework/framework_types.h"

#include "engine/data/type_builder.h"
#include "framework/events/bool_game_event.h"
#include "framework/events/bool_game_event_proxy.h"
#include "framework/events/collision_enter.h"
#include "framework/events/collision_exit.h"
#include "framework/events/collision_game_event.h"
#include "framework/events/collision_game_event_proxy.h"
#include "framework/events/collision_stay.h"
#include "framework/events/color_game_event.h"
#include "framework/events/color_game_event_proxy.h"
#include "framework/events/created_raiser.h"
#include "framework/events/disabled_raiser.h"
#include "framework/events/enabled_raiser.h"
#include "framework/events/float_game_event.h"
#include "framework/events/float_game_event_proxy.h"
#include "framework/events/int_game_event.h"
#include "framework/events/int_game_event_proxy.h"
#include "framework/events/start_raiser.h"
#include "framework/events/string_game_event.h"
#include "framework/events/string_game_event_proxy.h"
#include "framework/events/transform_game_event.h"
#include "framework/events/transform_game_event_proxy.h"
#include "framework/events/trigger_enter.h"
#include "framework/events/trigger_exit.h"
#include "framework/events/trigger_game_event.h"
#include "framework/events/trigger_game_event_proxy.h"
#include "framework/events/trigger_stay.h"
#include "framework/events/void_game_event.h"
#include "framework/events/void_game_event_proxy.h"
#include "framework/utilities/pooling_system.h"
#include "framework/variables/bool_variable.h"
#include "framework/variables/collider_variable.h"
#include "framework/variables/collision_variable.h"
#include "framework/variables/float_variable.h"
#include "framework/variables/int_variable.h"
#include "framework/variables/screenshot.h"
#include "framework/variables/string_variable.h"
#include "framework/variables/transform_assigner.h"
#include "framework/variables/transform_variable.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/game_manager.h"
#include "framework/utilities/level_system.h"
#include "framework/variables/utilities_helper.h"

namespace Framework {

// The using directives end with this body, so short names work here, while the TypeInfo lines
// stand at global scope and spell out each namespace. Prefixes such as Utilities and Tools need no
// directive, because the function itself sits inside Framework.
void RegisterFrameworkTypes() {
  using namespace EventSystem;
  using namespace ScriptableVariables;
  using Engine::RegisterType;

  // Channel assets. VoidGameEvent raises without a value, while TriggerGameEvent passes a collider
  // pointer. A proxy component points at its channel, as VoidGameEventProxy does through its
  // gameEvent field.
  RegisterType<VoidGameEvent>();
  RegisterType<BoolGameEvent>();
  RegisterType<IntGameEvent>();
  RegisterType<FloatGameEvent>();
  RegisterType<StringGameEvent>();
  RegisterType<ColorGameEvent>();
  RegisterType<TransformGameEvent>();
  RegisterType<CollisionGameEvent>();
  RegisterType<TriggerGameEvent>();

  // One proxy for each of the nine channels above, in the same order, so a channel without a
  // partner shows up as a gap.
  RegisterType<VoidGameEventProxy>();
  RegisterType<BoolGameEventProxy>();
  RegisterType<IntGameEventProxy>();
  RegisterType<FloatGameEventProxy>();
  // Proxies is a namespace nested in EventSystem and is reached through the using directive; the
  // other proxies sit directly in EventSystem and need no qualifier.
  RegisterType<Proxies::StringGameEventProxy>();
  RegisterType<ColorGameEventProxy>();
  RegisterType<TransformGameEventProxy>();
  RegisterType<CollisionGameEventProxy>();
  RegisterType<TriggerGameEventProxy>();
  // The concrete trigger kinds are listed, not their base TriggerEventRaiser, whose protected
  // constructor keeps it from being created on its own. Its onHappened and tag fields still belong
  // to all three, since they inherit the base's static Reflect.
  RegisterType<TriggerEnter>();
  RegisterType<TriggerExit>();
  RegisterType<TriggerStay>();
  RegisterType<CollisionEnter>();
  RegisterType<CollisionExit>();
  RegisterType<CollisionStay>();
  RegisterType<CreatedRaiser>();
  RegisterType<StartRaiser>();
  RegisterType<EnabledRaiser>();
  RegisterType<DisabledRaiser>();

  RegisterType<BoolVariable>();
  RegisterType<IntVariable>();
  RegisterType<FloatVariable>();
  RegisterType<StringVariable>();
  RegisterType<TransformVariable>();
  RegisterType<ColliderVariable>();
  RegisterType<CollisionVariable>();
  RegisterType<TransformAssigner>();

  RegisterType<Utilities::UtilitiesHelper>();
  RegisterType<Tools::ScreenShot::Screenshot>();
  // These two come from the top-level GameAssets namespace. The name is found by looking outward
  // from Framework, so adding a namespace Framework::GameAssets would hide it and break both
  // lines.
  RegisterType<GameAssets::Scripts::PoolingSystem>();
  RegisterType<GameAssets::Scripts::PooledCopy>();
}

}  // namespace Framework

// The TypeInfo of each type registered above, made here for every file that uses the type.
TRACER_TYPE_INFO(Framework::EventSystem::VoidGameEvent);
// The order follows the registrations: 9 channels, 9 proxies, 6 contact raisers, 4 other raisers,
// 8 from ScriptableVariables and the last 4, which makes 40. Comparing the counts group by group
// shows whether a type was left out of one list.
TRACER_TYPE_INFO(Framework::EventSystem::BoolGameEvent);
TRACER_TYPE_INFO(Framework::EventSystem::IntGameEvent);
TRACER_TYPE_INFO(Framework::EventSystem::FloatGameEvent);
TRACER_TYPE_INFO(Framework::EventSystem::StringGameEvent);
TRACER_TYPE_INFO(Framework::EventSystem::ColorGameEvent);
TRACER_TYPE_INFO(Framework::EventSystem::TransformGameEvent);
TRACER_TYPE_INFO(Framework::EventSystem::CollisionGameEvent);
TRACER_TYPE_INFO(Framework::EventSystem::TriggerGameEvent);
TRACER_TYPE_INFO(Framework::EventSystem::VoidGameEventProxy);
TRACER_TYPE_INFO(Framework::EventSystem::BoolGameEventProxy);
TRACER_TYPE_INFO(Framework::EventSystem::IntGameEventProxy);
TRACER_TYPE_INFO(Framework::EventSystem::FloatGameEventProxy);
TRACER_TYPE_INFO(Framework::EventSystem::Proxies::StringGameEventProxy);
TRACER_TYPE_INFO(Framework::EventSystem::ColorGameEventProxy);
TRACER_TYPE_INFO(Framework::EventSystem::TransformGameEventProxy);
TRACER_TYPE_INFO(Framework::EventSystem::CollisionGameEventProxy);
TRACER_TYPE_INFO(Framework::EventSystem::TriggerGameEventProxy);
TRACER_TYPE_INFO(Framework::EventSystem::TriggerEnter);
TRACER_TYPE_INFO(Framework::EventSystem::TriggerExit);
TRACER_TYPE_INFO(Framework::EventSystem::TriggerStay);
TRACER_TYPE_INFO(Framework::EventSystem::CollisionEnter);
TRACER_TYPE_INFO(Framework::EventSystem::CollisionExit);
TRACER_TYPE_INFO(Framework::EventSystem::CollisionStay);
TRACER_TYPE_INFO(Framework::EventSystem::CreatedRaiser);
TRACER_TYPE_INFO(Framework::EventSystem::StartRaiser);
TRACER_TYPE_INFO(Framework::EventSystem::EnabledRaiser);
TRACER_TYPE_INFO(Framework::EventSystem::DisabledRaiser);
TRACER_TYPE_INFO(Framework::ScriptableVariables::BoolVariable);
TRACER_TYPE_INFO(Framework::ScriptableVariables::IntVariable);
TRACER_TYPE_INFO(Framework::ScriptableVariables::FloatVariable);
TRACER_TYPE_INFO(Framework::ScriptableVariables::StringVariable);
TRACER_TYPE_INFO(Framework::ScriptableVariables::TransformVariable);
TRACER_TYPE_INFO(Framework::ScriptableVariables::ColliderVariable);
TRACER_TYPE_INFO(Framework::ScriptableVariables::CollisionVariable);
TRACER_TYPE_INFO(Framework::ScriptableVariables::TransformAssigner);
TRACER_TYPE_INFO(Framework::Utilities::UtilitiesHelper);
TRACER_TYPE_INFO(Framework::Tools::ScreenShot::Screenshot);
// The only two names without Framework in front, as their namespace lies outside it.
TRACER_TYPE_INFO(GameAssets::Scripts::PoolingSystem);
TRACER_TYPE_INFO(GameAssets::Scripts::PooledCopy);
