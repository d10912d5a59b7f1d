#pragma once
// Registers the effect types (particle emitters, trails) with the content loader's registry.

namespace Engine {

void RegisterFxTypes();

}  // namespace Engine
