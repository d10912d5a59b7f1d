#pragma once
// LevelRoot: the one root object of every level scene. Once the level has loaded, the level
// loader calls Load(): the root lets every pipe and stat wall set itself up, puts the bullet
// crates and collectors in road order (the road runs along +Z), chains each collector to the
// next, hands each crate to the first collector beyond it, and gives the last collector the
// arming of the level's finish line. When the runner crosses the finish line, the game flow
// calls OnFinished(), which hides every element Load() found; they keep their state.
//
// Ownership: the elements belong to the level scene; the root keeps Refs to them.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/bound_callback.h"

namespace GameAssets::Scripts {
class BulletChoice;
class BulletCollector;
class Pipe;
class Wall;
}  // namespace GameAssets::Scripts

namespace CasualTools::LevelSystem {

class LevelRoot : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "LevelRoot";
  template <class B>
  static void Reflect(B& b) {
    b.Field("onLoaded", &LevelRoot::onLoaded);
    b.Method("Load", &LevelRoot::Load);
    b.Method("OnFinished", &LevelRoot::OnFinished);
  }

  // Authored in content: invoked at the end of Load().
  Engine::BoundCallback onLoaded;

  // Filled by Load().
  std::vector<Engine::Ref<GameAssets::Scripts::Pipe>> pipes;
  std::vector<Engine::Ref<GameAssets::Scripts::Wall>> walls;
  // Every active crate of the loaded scenes once Load() is done (those given a collector and
  // those beyond the last one).
  std::vector<Engine::Ref<GameAssets::Scripts::BulletChoice>> choices;
  std::vector<Engine::Ref<GameAssets::Scripts::BulletCollector>> collectors;  // road order

  // Sets up and links the level's elements; once per loaded level, before the level is
  // announced.
  void Load();
  // Hides every element Load() found (pipes, walls, crates, collectors, in that order).
  void OnFinished();
};

}  // namespace CasualTools::LevelSystem
