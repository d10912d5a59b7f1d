#pragma once
// Registers every component and asset type of the game with the content loader's registry.

namespace GameAssets::Scripts {

void RegisterGameTypes();

}  // namespace GameAssets::Scripts
