#pragma once
// Registers the framework's component and asset types (event channels, proxies and raisers,
// shared variables, the utilities registry, the object pool) with the content loader's registry.
// Call once at start-up, after Engine::RegisterEngineTypes.

namespace Framework {

void RegisterFrameworkTypes();

}  // namespace Framework
