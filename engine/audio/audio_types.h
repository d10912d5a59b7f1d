#pragma once
// Registers the headless audio types (clips and sources) with the content loader's registry.

namespace Engine {

void RegisterAudioTypes();

}  // namespace Engine
