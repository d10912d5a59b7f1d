#pragma once
// Registers the engine's own component types (transform, renderer, camera, physics) with the
// content loader's registry.

namespace Engine {

void RegisterEngineTypes();

}  // namespace Engine
