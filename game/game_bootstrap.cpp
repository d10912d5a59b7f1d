/*
 * Takes a world from registered types through loaded content to a request for its first scene,
 * stopping at the first stage that fails, and offers a content check that uses the same type
 * registration.
 */
#include "game/game_bootstrap.h"

#include <ostream>

#include "engine/audio/audio_types.h"
#include "engine/core/engine_types.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/content_check.h"
#include "engine/data/content_loader.h"
#include "engine/fx/fx_types.h"
#include "engine/physics/physics_types.h"
#include "engine/ui/ui_types.h"
#include "framework/framework_types.h"
#include "framework/utilities/utilities_types.h"
#include "game/game_types.h"

namespace GameAssets::Scripts {

void RegisterAllTypes() {
  // Registering twice is harmless: the registry keeps one entry per type.
  Engine::RegisterEngineTypes();
  Engine::RegisterPhysicsTypes();
  Engine::RegisterUiTypes();
  Engine::RegisterAudioTypes();
  Engine::RegisterFxTypes();
  Framework::RegisterFrameworkTypes();
  Framework::Utilities::RegisterUtilitiesTypes();
  RegisterGameTypes();
}

bool StartGame(Engine::World& world, const std::filesystem::path& contentDir) {
  // Comes before the loader runs, because content can only be matched to types the registry
  // already holds.
  RegisterAllTypes();
  Engine::ContentLoader loader(world, contentDir);
  if (!loader.LoadAll()) return false;
  // Index 0 exists only if the build list has an entry, so the count is tested before the scene is
  // requested.
  if (world.Scenes().SceneCountInBuildSettings() == 0) {
    Engine::Log::Errorf("Game: the build list in {} names no scene, nothing to play",
                        contentDir.string());
    return false;
  }
  world.Scenes().LoadScene(0);
  return true;
}

int CheckContent(const std::filesystem::path& contentDir, std::ostream& out) {
  // Registration is handed over as a callback, to be run by the check itself.
  return Engine::RunContentCheck(contentDir, out, [] { RegisterAllTypes(); });
}

}  // namespace GameAssets::Scripts
