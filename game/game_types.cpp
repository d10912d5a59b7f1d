/*
 * Makes the game's component and asset types known to the engine through two matching lists.
 * RegisterGameTypes passes each type to Engine::RegisterType when it is called, and the
 * TRACER_TYPE_INFO lines after it cover the same types in the same order, so a type added to one
 * list needs its line in the other. The function also hands the framework's game manager a
 * callback for the win sound, which lets the framework play a game sound without naming the game's
 * sound player class.
 */
#include "game/game_types.h"

#include "engine/core/material.h"
#include "engine/core/texture.h"
#include "engine/data/type_builder.h"
#include "framework/utilities/camera_feedback.h"
#include "framework/utilities/game_manager.h"
#include "framework/utilities/haptic_feedback.h"
#include "framework/utilities/level_system.h"
#include "game/bullet.h"
#include "game/bullet_choice.h"
#include "game/bullet_collector.h"
#include "game/bullet_pooling.h"
#include "game/camera_movement.h"
#include "game/finish.h"
#include "game/finish_step.h"
#include "game/finish_wall.h"
#include "game/follower_container.h"
#include "game/follower_controller.h"
#include "game/game_configs.h"
#include "game/game_status_handler.h"
#include "game/gun.h"
#include "game/gun_hand.h"
#include "game/money.h"
#include "game/movable_object.h"
#include "game/pipe.h"
#include "game/player.h"
#include "game/sfx_player.h"
#include "game/ui/evolve_progress.h"
#include "game/ui/success_panel.h"
#include "game/ui/ui_camera_renderer.h"
#include "game/ui/ui_currency_movement.h"
#include "game/level/level_loader.h"
#include "game/level/level_root.h"
#include "game/level/zoning.h"
#include "game/ui/ui_handler.h"
#include "game/ui/ui_hud_spawner.h"
#include "game/ui/upgrade_button.h"
#include "game/ui/ui_settings.h"
#include "game/upgrade_configs.h"
#include "game/upgrade_manager.h"
#include "game/wall.h"

namespace GameAssets::Scripts {

// Call this before loading content that uses these types, since the loader's registry learns of
// them here. Gun and GunHand show what a type brings along: a kTypeName and a Reflect template
// that lists its fields and methods.
void RegisterGameTypes() {
  Engine::RegisterType<UpgradeConfigs>();
  Engine::RegisterType<SFXPlayer>();
  Engine::RegisterType<GameConfigs>();
  Engine::RegisterType<Player>();
  Engine::RegisterType<CameraMovement>();
  Engine::RegisterType<Bullet>();
  Engine::RegisterType<BulletPooling>();
  Engine::RegisterType<Gun>();
  Engine::RegisterType<GunHand>();
  Engine::RegisterType<MovableObject>();
  Engine::RegisterType<FollowerContainer>();
  Engine::RegisterType<FollowerController>();
  // Names here are resolved from inside GameAssets::Scripts, so UI:: means the nested
  // GameAssets::Scripts::UI. UIHudSpawner and the other types with a UI prefix but no qualifier
  // sit directly in Scripts.
  Engine::RegisterType<UI::EvolveProgress>();
  Engine::RegisterType<Pipe>();
  Engine::RegisterType<Money>();
  Engine::RegisterType<UIHudSpawner>();
  // The outer namespace here is AppAssets, not GameAssets, so the name has to be written from the
  // top.
  Engine::RegisterType<AppAssets::Scripts::UICurrencyMovement>();
  Engine::RegisterType<Wall>();
  Engine::RegisterType<BulletCollector>();
  Engine::RegisterType<BulletChoice>();
  Engine::RegisterType<FinishWall>();
  Engine::RegisterType<FinishStep>();
  Engine::RegisterType<Finish>();
  Engine::RegisterType<CasualTools::LevelSystem::LevelRoot>();
  Engine::RegisterType<Zoning>();
  Engine::RegisterType<Framework::Utilities::LevelLoader>();
  Engine::RegisterType<GameStatusHandler>();
  // The framework's game manager plays the win sound through the game's one sound player.
  Framework::Utilities::GameManager::SetWinSound([] {
    // The player is looked up at each win instead of being captured here, so registration does not
    // need one to exist yet. With no instance at that moment the win is simply silent.
    if (SFXPlayer* sfx = SFXPlayer::Instance()) sfx->PlayWin();
  });
  Engine::RegisterType<UpgradeButton>();
  Engine::RegisterType<UIHandler>();
  Engine::RegisterType<UpgradeManager>();
  Engine::RegisterType<UISettings>();
  Engine::RegisterType<UI::SuccessPanel>();
  Engine::RegisterType<UICameraRenderer>();
}

}  // namespace GameAssets::Scripts

// The TypeInfo of each type registered above, made here for every file that uses the type.
TRACER_TYPE_INFO(GameAssets::Scripts::UpgradeConfigs);
// These lines stand outside the namespace closed above, so each type is spelled from its outermost
// namespace; a short name such as Gun would not resolve here.
TRACER_TYPE_INFO(GameAssets::Scripts::SFXPlayer);
TRACER_TYPE_INFO(GameAssets::Scripts::GameConfigs);
TRACER_TYPE_INFO(GameAssets::Scripts::Player);
TRACER_TYPE_INFO(GameAssets::Scripts::CameraMovement);
TRACER_TYPE_INFO(GameAssets::Scripts::Bullet);
TRACER_TYPE_INFO(GameAssets::Scripts::BulletPooling);
TRACER_TYPE_INFO(GameAssets::Scripts::Gun);
TRACER_TYPE_INFO(GameAssets::Scripts::GunHand);
TRACER_TYPE_INFO(GameAssets::Scripts::MovableObject);
TRACER_TYPE_INFO(GameAssets::Scripts::FollowerContainer);
TRACER_TYPE_INFO(GameAssets::Scripts::FollowerController);
TRACER_TYPE_INFO(GameAssets::Scripts::UI::EvolveProgress);
TRACER_TYPE_INFO(GameAssets::Scripts::Pipe);
TRACER_TYPE_INFO(GameAssets::Scripts::Money);
TRACER_TYPE_INFO(GameAssets::Scripts::UIHudSpawner);
TRACER_TYPE_INFO(AppAssets::Scripts::UICurrencyMovement);
TRACER_TYPE_INFO(GameAssets::Scripts::Wall);
TRACER_TYPE_INFO(GameAssets::Scripts::BulletCollector);
TRACER_TYPE_INFO(GameAssets::Scripts::BulletChoice);
TRACER_TYPE_INFO(GameAssets::Scripts::FinishWall);
TRACER_TYPE_INFO(GameAssets::Scripts::FinishStep);
TRACER_TYPE_INFO(GameAssets::Scripts::Finish);
TRACER_TYPE_INFO(CasualTools::LevelSystem::LevelRoot);
TRACER_TYPE_INFO(GameAssets::Scripts::Zoning);
TRACER_TYPE_INFO(Framework::Utilities::LevelLoader);
TRACER_TYPE_INFO(GameAssets::Scripts::GameStatusHandler);
TRACER_TYPE_INFO(GameAssets::Scripts::UpgradeButton);
TRACER_TYPE_INFO(GameAssets::Scripts::UIHandler);
TRACER_TYPE_INFO(GameAssets::Scripts::UpgradeManager);
TRACER_TYPE_INFO(GameAssets::Scripts::UISettings);
TRACER_TYPE_INFO(GameAssets::Scripts::UI::SuccessPanel);
TRACER_TYPE_INFO(GameAssets::Scripts::UICameraRenderer);
