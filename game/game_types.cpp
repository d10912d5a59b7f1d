#include "game/game_types.h"

#include "engine/data/type_builder.h"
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
#include "game/gun.h"
#include "game/gun_hand.h"
#include "game/money.h"
#include "game/movable_object.h"
#include "game/pipe.h"
#include "game/player.h"
#include "game/sfx_player.h"
#include "game/ui/evolve_progress.h"
#include "game/ui/ui_currency_movement.h"
#include "game/level/level_root.h"
#include "game/ui/ui_hud_spawner.h"
#include "game/upgrade_configs.h"
#include "game/wall.h"

namespace GameAssets::Scripts {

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
  Engine::RegisterType<UI::EvolveProgress>();
  Engine::RegisterType<Pipe>();
  Engine::RegisterType<Money>();
  Engine::RegisterType<UIHudSpawner>();
  Engine::RegisterType<AppAssets::Scripts::UICurrencyMovement>();
  Engine::RegisterType<Wall>();
  Engine::RegisterType<BulletCollector>();
  Engine::RegisterType<BulletChoice>();
  Engine::RegisterType<FinishWall>();
  Engine::RegisterType<FinishStep>();
  Engine::RegisterType<Finish>();
  Engine::RegisterType<CasualTools::LevelSystem::LevelRoot>();
}

}  // namespace GameAssets::Scripts

// The TypeInfo of each type registered above, made here for every file that uses the type.
TRACER_TYPE_INFO(GameAssets::Scripts::UpgradeConfigs);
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
