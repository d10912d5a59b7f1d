// The prefab and scene reader on any text as a scene file, with the shipped content loaded:
// objects, components and fields, prefab instances of the real prefabs with their overrides and
// children, references between them. Built under an inactive holder, so no game code wakes up,
// then destroyed again. It must never crash or hang.

#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/data/content_loader.h"
#include "fuzz_target.h"
#include "game/game_bootstrap.h"

namespace {

struct Loaded {
  Engine::World world;
  std::unique_ptr<Engine::ContentLoader> loader;
  Engine::Scene* scratch = nullptr;
};

Loaded& Content() {
  static Loaded* loaded = [] {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    GameAssets::Scripts::RegisterAllTypes();
    auto* l = new Loaded;
    l->loader = std::make_unique<Engine::ContentLoader>(l->world, TRACER_CONTENT_DIR);
    l->loader->LoadAll();
    l->loader->Diagnostics().SetLogging(false);
    l->scratch = &l->world.Scenes().CreateScene("[Fuzz]");
    return l;
  }();
  return *loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Loaded& content = Content();
  Engine::SceneObject& holder = content.world.CreateObject("[Fuzz]", nullptr, content.scratch);
  holder.SetActive(false);
  content.loader->BuildSceneText("scenes/Fuzz.json",
                                 std::string_view(reinterpret_cast<const char*>(data), size),
                                 *content.scratch, &holder.GetTransform());
  content.world.Destroy(&holder);
  content.world.Step(0.0f);
  return 0;
}
