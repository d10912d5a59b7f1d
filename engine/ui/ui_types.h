#pragma once
// Registers the screen-UI and world-label component types with the content loader's registry.

namespace Engine {

void RegisterUiTypes();

}  // namespace Engine
