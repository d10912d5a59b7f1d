#pragma once
// Start-up shared by the window, the simulator, the tests and the content check: registers every
// type, loads the content folder into a World and starts the main scene.

#include <filesystem>
#include <iosfwd>

namespace Engine {
class World;
}

namespace GameAssets::Scripts {

// Registers the engine's, the framework's and the game's types with the content registry. Safe
// to call more than once.
void RegisterAllTypes();

// Loads assets, prefabs and the build list from `contentDir` into `world` and asks for the main
// scene (build index 0), which loads in the world's next frame. Content problems are logged with
// file and JSON path; returns false only when there is nothing to play (no build list or no main
// scene).
bool StartGame(Engine::World& world, const std::filesystem::path& contentDir);

// Validates every content file and scene of `contentDir`, prints each problem and a summary to
// `out`; 1 when there is any error, 0 when clean.
int CheckContent(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace GameAssets::Scripts
