#include "game/game_types.h"

#include "engine/data/type_builder.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/camera_movement.h"
#include "game/follower_container.h"
#include "game/follower_controller.h"
#include "game/game_configs.h"
#include "game/gun.h"
#include "game/gun_hand.h"
#include "game/movable_object.h"
#include "game/player.h"
#include "game/sfx_player.h"
#include "game/ui/evolve_progress.h"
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
  Engine::RegisterType<Wall>();
}

}  // namespace GameAssets::Scripts
